#include "form_impl.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <QPainter>

#include <utility>

#include "fonts.h"
#include "icon.h"
#include "key_codes.h"
#include "layout.h"
#include "window/form.h"

namespace window {

PanelWidget::PanelWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void PanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);  // device pixels; what is not due for repainting is clipped away
    for (const SurfaceImpl* surface : surfaces_)
        surface->Draw(painter);
}

FormWidget::FormWidget(FormImpl& form) : PanelWidget(nullptr), form_(form)
{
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
        auto* key = static_cast<QKeyEvent*>(event);
        if (form_.KeyPressed(form_.KeyCodeOf(*key), key->timestamp(), key->isAutoRepeat()))
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        form_.KeyReleased(form_.KeyCodeOf(*key), key->timestamp(), key->isAutoRepeat());
        return true;
    }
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
    return PanelWidget::event(event);
}

namespace {

FormImpl* current = nullptr;

QPushButton& MakeButton(QWidget& title)
{
    auto* button = new QPushButton(QString::fromUtf8(layout::kCommand1Caption), &title);  // owned by title
    button->setGeometry(layout::kCommand1);
    button->setFont(GameFont(layout::kCommand1Points, false));
    button->setFocusPolicy(Qt::NoFocus);
    return *button;
}

PanelWidget& MakePanel(QWidget& parent, const QRect& geometry)
{
    auto* panel = new PanelWidget(&parent);  // owned by parent
    panel->setGeometry(geometry);
    return *panel;
}

} // namespace

FormImpl::FormImpl(Form& form)
    : widget_(std::make_unique<FormWidget>(*this)),
      titleWidget_(&MakePanel(*widget_, layout::kTitle)),
      command1_(&MakeButton(*titleWidget_)),
      formSurface_(*widget_, SurfaceImpl::Shown::OwnWidget, QRect(QPoint(0, 0), layout::kClientSize), layout::kPixels,
                   GameFont(layout::kFormPoints, false), Qt::black),
      titleSurface_(*titleWidget_, SurfaceImpl::Shown::OwnWidget, layout::kTitle, layout::kPixels,
                    GameFont(layout::kTitlePoints, false), Qt::black),
      card1Surface_(*widget_, SurfaceImpl::Shown::DrawnByHost, layout::kCard1, layout::kTwipsPerPixel,
                    GameFont(layout::kCardPoints, true), Qt::white),
      card2Surface_(*widget_, SurfaceImpl::Shown::DrawnByHost, layout::kCard2, layout::kTwipsPerPixel,
                    GameFont(layout::kCardPoints, true), Qt::white),
      button_(*command1_, layout::kCommand1Caption),
      form_(form)
{
    current = this;
    widget_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    widget_->setWindowTitle(QString::fromUtf8(layout::kCaption));
    widget_->setWindowIcon(GameIcon());
    widget_->setFixedSize(layout::kClientSize);
    widget_->setFocusPolicy(Qt::StrongFocus);
    // Card 1 was laid out last, so it lies above card 2; title, a child widget, lies above both, so the
    // title and help screens never show a card.
    widget_->Show({&formSurface_, &card2Surface_, &card1Surface_});
    titleWidget_->Show({&titleSurface_});

    QObject::connect(command1_, &QPushButton::clicked, [this] { Deliver([this] { form_.Command1_Click(); }); });
    QObject::connect(&timer_.Timer(), &QTimer::timeout, [this] {
        if (timer_.Interval() > 0)
            Deliver([this] { form_.Timer1_Timer(); });
    });
}

FormImpl* FormImpl::Current()
{
    return current;
}

FormImpl::~FormImpl()
{
    if (current == this)
        current = nullptr;
}

void ButtonImpl::SetCaption(std::string_view caption)
{
    caption_ = caption;
    button_.setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

TimerImpl::TimerImpl()
{
    timer_.setTimerType(Qt::PreciseTimer);
}

void TimerImpl::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (milliseconds > 0)
        timer_.start(std::max(milliseconds, layout::kShortestPeriodMs));
    else
        timer_.stop();
}

int FormImpl::KeyCodeOf(const QKeyEvent& event)
{
    const int code = VirtualKeyCode(event.key());
    if (code != kOtherKeyCode)
        return code;
    const int latin = latinKeys_.Of(event.nativeScanCode());
    return latin ? VirtualKeyCode(latin) : code;
}

bool FormImpl::KeyPressed(int keyCode, unsigned long timestamp, bool autoRepeat)
{
    const bool pairsWithRelease = lastRelease_.PairsWith(keyCode, timestamp);
    if (releasePending_ && pairsWithRelease)
        releasePending_ = false;  // half of a repeat: no release for the game
    else
        FlushRelease();
    if (heldThroughMessageBox_.contains(keyCode)) {
        if (autoRepeat || pairsWithRelease)
            return true;
        heldThroughMessageBox_.erase(keyCode);  // pressed afresh
    }
    down_.insert(keyCode);

    if (!form_.KeyPreview)
        return false;
    short code = static_cast<short>(keyCode);
    short shift = 0;
    Deliver([&] { form_.Form_KeyDown(code, shift); });
    return code == 0;
}

void FormImpl::KeyReleased(int keyCode, unsigned long timestamp, bool autoRepeat)
{
    if (autoRepeat)
        return;
    FlushRelease();
    // Held back until the events already queued are handled, so that a press that pairs with it can cancel it.
    lastRelease_.Set(keyCode, timestamp);
    releasePending_ = true;
    QTimer::singleShot(0, widget_.get(), [this] { FlushRelease(); });
}

void FormImpl::FlushRelease()
{
    if (!releasePending_)
        return;
    releasePending_ = false;
    down_.erase(lastRelease_.KeyCode());
    ReleaseForGame(lastRelease_.KeyCode());
}

void FormImpl::ReleaseForGame(int keyCode)
{
    if (!form_.KeyPreview)
        return;
    short code = static_cast<short>(keyCode);
    short shift = 0;
    Deliver([&] { form_.Form_KeyUp(code, shift); });
}

void FormImpl::Deactivated()
{
    FlushRelease();
    for (const int keyCode : std::exchange(down_, {}))
        ReleaseForGame(keyCode);
}

void FormImpl::Activated()
{
    if (!waitingBox_)
        return;
    waitingBox_->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    waitingBox_->raise();
    waitingBox_->activateWindow();
}

void FormImpl::MessageBoxClosed(std::set<int> stillDown)
{
    heldThroughMessageBox_ = std::move(stillDown);
    down_.clear();
}

} // namespace window
