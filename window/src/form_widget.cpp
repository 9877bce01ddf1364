#include "form_widget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "form_impl.h"
#include "surface_impl.h"

namespace window {

FormWidget::FormWidget(FormImpl& form) : form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);  // device pixels; what is not due for repainting is clipped away
    for (const SurfaceImpl* surface : surfaces_)
        surface->Draw(painter);
}

void FormWidget::Centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || frameCentred_)
        return;
    const QRect frame = frameGeometry();
    frameCentred_ = isVisible() && frame.size() != size();
    // A window's position is its frame's top-left, once it has a frame.
    move(screen->availableGeometry().center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2));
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
    case QEvent::Move:
    case QEvent::Show:
        // The frame's size comes with the window manager's first moves, after the window is shown.
        if (!frameCentred_)
            QTimer::singleShot(0, this, [this] { Centre(); });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace window
