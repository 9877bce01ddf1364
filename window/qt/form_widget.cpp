#include "form_widget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "native_window.h"

namespace window {

FormWidget::FormWidget(NativeWindow& form) : form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Device pixels (the toolkit scales only by ratios above 1); what is not due for repainting is clipped.
    const qreal applied = painter.deviceTransform().m11();
    painter.scale(1 / applied, 1 / applied);
    form_.Paint(painter);
    if (drawnButton_ && drawnButton_->isVisible() && devicePixelRatioF() < 1) {
        // Below a ratio of 1 the toolkit paints child widgets at their logical size and place, off the
        // window: the window draws the button itself, made small, where it lies.
        // Transparent where the button does not paint (its rounded corners): the title shows there.
        QImage button(drawnButton_->size(), QImage::Format_ARGB32_Premultiplied);
        button.fill(Qt::transparent);
        renderingButton_ = true;
        drawnButton_->render(&button, QPoint(), QRegion(), QWidget::DrawChildren);
        renderingButton_ = false;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(ToQRect(DeviceRect(FromQRect(drawnButton_->geometry()), devicePixelRatioF())), button);
    }
}

void FormWidget::DrawBelowRatioOne(QWidget& button)
{
    drawnButton_ = &button;
    button.installEventFilter(this);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Its own painting would land off the window, or on the wrong place of it; the window beneath it,
    // which the toolkit repaints with it (a button is not opaque), draws it instead.
    if (watched == drawnButton_ && event->type() == QEvent::Paint && devicePixelRatioF() < 1 && !renderingButton_)
        return true;
    return QWidget::eventFilter(watched, event);
}

void FormWidget::Centre()
{
    const QScreen* screen = this->screen();  // the one the window opens on
    if (!screen)
        return;
    const QRect frame = frameGeometry();
    frameCentred_ = frame.size() != size();
    const QRect area = screen->availableGeometry();
    // A window's position is its frame's top-left, once it has a frame. A window larger than the work
    // area keeps that corner on it, where the title bar can still be dragged.
    const QPoint centred = area.center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2);
    move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
}

bool FormWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (form_.KeyPressed(key))
            return true;
        break;
    }
    case QEvent::KeyRelease:
        form_.KeyReleased(static_cast<const QKeyEvent&>(*event));
        return true;
    case QEvent::WindowDeactivate:
        form_.Deactivated();
        break;
    case QEvent::WindowActivate:
        form_.Activated();
        break;
    case QEvent::ScreenChangeInternal:
        form_.ScreenChanged();
        break;
    case QEvent::Move:
    case QEvent::Show:
        // Centred once before it shows, and once more when a window manager has told the size of the frame
        // it drew; moved afterwards, by the player or the window manager, the window stays where it is put.
        if (!frameCentred_ && frameGeometry().size() != size())
            QTimer::singleShot(0, this, [this] {
                if (!frameCentred_)
                    Centre();
            });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace window
