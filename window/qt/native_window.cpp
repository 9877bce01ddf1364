/*
 * Puts the game's form on Qt: builds the window and its button from the core's design and turns
 * Qt's events into calls on the core. Clicks and timer ticks go straight to it, while key events
 * are first translated into virtual-key codes. Painting runs the other way, the window asking the
 * core for its surfaces and drawing each visible one. The core is held by reference and must
 * outlive this object.
 */
#include "native_window.h"

#include <QCoreApplication>
#include <QWindow>

#include "form_impl.h"
#include "game_font.h"
#include "icon.h"
#include "key_codes.h"
#include "layout.h"
#include "x_requests.h"

namespace window {
namespace {

QPushButton& MakeButton(QWidget& window, const FormDesign& design)
{
    auto* button = new QPushButton(QString::fromUtf8(design.command1Caption.data(), static_cast<qsizetype>(design.command1Caption.size())),
                                   &window);  // owned by the window
    button->setGeometry(ToQRect(design.command1));
    button->setFont(GameFont(layout::kCommand1Points, false));
    // The button never takes the keyboard focus, so keys keep reaching the window and Space cannot
    // press the button.
    button->setFocusPolicy(Qt::NoFocus);
    return *button;
}

} // namespace

// The button is built inside the window, so widget_ must be initialised before command1_.
NativeWindow::NativeWindow(FormImpl& core)
    : core_(core), widget_(std::make_unique<FormWidget>(*this)), command1_(&MakeButton(*widget_, core.Design()))
{
    widget_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    const FormDesign& design = core.Design();
    widget_->setWindowTitle(QString::fromUtf8(design.caption.data(), static_cast<qsizetype>(design.caption.size())));
    widget_->setWindowIcon(GameIcon());
    widget_->setFixedSize(design.clientSize.width, design.clientSize.height);
    widget_->setFocusPolicy(Qt::StrongFocus);
    widget_->DrawBelowRatioOne(*command1_);

    xEvents_.emplace(*widget_, [this] { core_.Keys().FocusBack(KeyboardNow()); });
    // Qt's default coarse timer may stray by about 5%, some 5 ms on a period of 100.
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(command1_, &QPushButton::clicked, [this] { core_.Click(); });
    QObject::connect(&ticker_, &QTimer::timeout, [this] { core_.Tick(); });
}

NativeWindow::~NativeWindow() = default;

void NativeWindow::PlaceButton(const Rect& logical, bool visible)
{
    // Only the position is taken from the rectangle; the size stays as MakeButton set it.
    command1_->move(logical.x, logical.y);
    command1_->setVisible(visible);
}

void NativeWindow::Paint(QPainter& devicePainter) const
{
    for (const SurfaceImpl* surface : core_.PaintOrder())
        if (surface->Visible())
            surface->Picture().Present(devicePainter, surface->DeviceGeometry());
}

void NativeWindow::ScreenChanged()
{
    core_.ScreenChanged(widget_->devicePixelRatioF());
}

int NativeWindow::KeyCodeOf(const QKeyEvent& event)
{
    const int code = VirtualKeyCode(event.key());
    if (code != kOtherKeyCode)
        return code;
    // With a Russian layout active, the A key gives a Cyrillic letter, hence 255; its scan code
    // then leads to Key_A, and so to 65. Where that finds nothing, 255 stands.
    const int latin = latinKeys_.Of(event.nativeScanCode());
    return latin ? VirtualKeyCode(latin) : code;
}

KeyReport NativeWindow::ReportOf(const QKeyEvent& event)
{
    return KeyReport{KeyCodeOf(event), event.nativeScanCode(), event.timestamp(), event.isAutoRepeat()};
}

bool NativeWindow::KeyPressed(const QKeyEvent& event)
{
    return core_.Keys().Pressed(ReportOf(event));
}

void NativeWindow::KeyReleased(const QKeyEvent& event)
{
    // A repeat's release does not mean the key has come up.
    if (event.isAutoRepeat())
        return;
    core_.Keys().Released(ReportOf(event));
    // A press that pairs with this release may be queued already: it takes the release back.
    QTimer::singleShot(0, widget_.get(), [this] { core_.Keys().FlushRelease(); });
}

void NativeWindow::Deactivated()
{
    core_.Keys().Deactivated();
}

void NativeWindow::Activated()
{
    if (!waitingBox_)
        return;
    // The box must accept the focus again before it is activated, or the activation would be
    // refused.
    waitingBox_->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    waitingBox_->raise();
    waitingBox_->activateWindow();
}

void NativeWindow::Show()
{
    widget_->Centre();
    widget_->show();
    widget_->setFocus();
}

void NativeWindow::SetButtonCaption(std::string_view caption)
{
    command1_->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void NativeWindow::SetTimerPeriod(int milliseconds)
{
    // Starting a running ticker begins a full new period.
    if (milliseconds > 0)
        ticker_.start(milliseconds);
    else
        ticker_.stop();
}

} // namespace window
