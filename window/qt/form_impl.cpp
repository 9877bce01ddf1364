/*
 * Builds the game's window on Qt and passes its events to the form. Clicks and timer ticks reach
 * the form's handlers through busy_, which the key handling in keys_ shares. Key events are first
 * turned into reports with a virtual key code, then handed to keys_, which holds a release until
 * it is flushed. The constructor does all the wiring; Show comes afterwards and puts the window on
 * the screen.
 */
#include "form_impl.h"

#include <QCoreApplication>
#include <QWindow>

#include "game_font.h"
#include "icon.h"
#include "key_codes.h"
#include "layout.h"
#include "window/form.h"
#include "x_requests.h"

namespace window {
namespace {

// Not owned: the form constructed last, or null once that one is gone.
FormImpl* current = nullptr;

QPushButton& MakeButton(QWidget& window)
{
    auto* button = new QPushButton(QString::fromUtf8(kCommand1Caption), &window);  // owned by the window
    button->setGeometry(ToQRect(layout::kCommand1));  // on title, which title's surface keeps
    button->setFont(GameFont(layout::kCommand1Points, false));
    // A click must not move the keyboard focus to the button, since the form's widget is the one
    // that takes it for the keys.
    button->setFocusPolicy(Qt::NoFocus);
    return *button;
}

} // namespace

// C++ initialises members in the order the class declares them, not the order written here. The
// button and the surfaces are built on widget_, so it has to be declared before them.
FormImpl::FormImpl(Form& form)
    : form_(form),
      widget_(std::make_unique<FormWidget>(*this)),
      command1_(&MakeButton(*widget_)),
      formSurface_(*widget_, Rect{0, 0, layout::kClientSize.width, layout::kClientSize.height}, layout::kPixels,
                   GameFont(layout::kFormPoints, false), RGB(0, 0, 0)),
      titleSurface_(*widget_, layout::kTitle, layout::kPixels, GameFont(layout::kTitlePoints, false), RGB(0, 0, 0)),
      card1Surface_(*widget_, layout::kCard1, layout::kTwipsPerPixel, GameFont(layout::kCardPoints, true),
                    RGB(255, 255, 255)),
      card2Surface_(*widget_, layout::kCard2, layout::kTwipsPerPixel, GameFont(layout::kCardPoints, true),
                    RGB(255, 255, 255)),
      keys_(form, busy_)
{
    current = this;
    // CustomizeWindowHint turns off the default decorations, so only those listed are asked for: a
    // title, a system menu and a close button, with none to minimise or maximise.
    widget_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    widget_->setWindowTitle(QString::fromUtf8(layout::kCaption));
    widget_->setWindowIcon(GameIcon());
    widget_->setFixedSize(layout::kClientSize.width, layout::kClientSize.height);
    widget_->setFocusPolicy(Qt::StrongFocus);
    // Card 1 was laid out last, so it lies above card 2; title lies above both, so the title and help
    // screens never show a card.
    widget_->Show({&formSurface_, &card2Surface_, &card1Surface_, &titleSurface_});
    titleSurface_.Carry(*command1_);
    widget_->DrawBelowRatioOne(*command1_);

    xEvents_.emplace(*widget_, [this] { FocusBack(); });
    // Qt's default coarse timer may be off by five per cent of its interval, which would make the
    // ticks uneven.
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(command1_, &QPushButton::clicked, [this] { busy_.Deliver([this] { form_.Command1_Click(); }); });
    // The form's own interval is asked again at each tick, so one that arrives while it is 0 runs
    // no handler.
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
        if (form_.Timer1.Interval() > 0)
            busy_.Deliver([this] { form_.Timer1_Timer(); });
    });
}

FormImpl::~FormImpl()
{
    // The test matters if a newer form has taken the place: destroying the older one must not
    // clear it.
    if (current == this)
        current = nullptr;
}

FormImpl* FormImpl::Current()
{
    return current;
}

void FormImpl::ScreenChanged()
{
    const qreal ratio = widget_->devicePixelRatioF();
    for (SurfaceImpl* surface : {&formSurface_, &titleSurface_, &card1Surface_, &card2Surface_})
        surface->SetRatio(ratio);
}

int FormImpl::KeyCodeOf(const QKeyEvent& event)
{
    // The key's symbol is tried first. When it has no code, as with letters of a non-Latin layout,
    // the Latin key at the same scan code is used; a result of 0 leaves the catch-all code.
    const int code = VirtualKeyCode(event.key());
    if (code != kOtherKeyCode)
        return code;
    const int latin = latinKeys_.Of(event.nativeScanCode());
    return latin ? VirtualKeyCode(latin) : code;
}

KeyReport FormImpl::ReportOf(const QKeyEvent& event)
{
    return KeyReport{KeyCodeOf(event), event.nativeScanCode(), event.timestamp(), event.isAutoRepeat()};
}

bool FormImpl::KeyPressed(const QKeyEvent& event)
{
    return keys_.Pressed(ReportOf(event));
}

void FormImpl::KeyReleased(const QKeyEvent& event)
{
    // A held key may send a release before each repeated press. Those are dropped, so that only
    // letting go counts.
    if (event.isAutoRepeat())
        return;
    // The release is reported before its flush is queued. The timer is tied to the widget, so the
    // flush is dropped if the window is destroyed first.
    keys_.Released(ReportOf(event));
    // A press that pairs with this release may be queued already: it takes the release back.
    QTimer::singleShot(0, widget_.get(), [this] { keys_.FlushRelease(); });
}

void FormImpl::FocusBack()
{
    keys_.FocusBack(KeyboardNow());
}

void FormImpl::Deactivated()
{
    keys_.Deactivated();
}

void FormImpl::Show()
{
    // Centred before it is shown, so that it does not appear elsewhere and then jump.
    widget_->Centre();
    widget_->show();
    widget_->setFocus();
}

void FormImpl::SetButtonCaption(std::string_view caption)
{
    command1_->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void FormImpl::SetTimerPeriod(int milliseconds)
{
    // Starting a running timer restarts it with the new period. Zero has to stop it, because a
    // QTimer with a period of 0 fires on every pass of the event loop.
    if (milliseconds > 0)
        ticker_.start(milliseconds);
    else
        ticker_.stop();
}

void FormImpl::Activated()
{
    if (!waitingBox_)
        return;
    // The flag has to be cleared before activateWindow(), as a window that refuses the focus could
    // not take it. The box must have its native window by now, since windowHandle() is null until
    // then.
    waitingBox_->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    waitingBox_->raise();
    waitingBox_->activateWindow();
}

} // namespace window
