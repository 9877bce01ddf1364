/*
 * Reads and drives the window through its Qt widgets. Pictures are grabbed or taken from the
 * surfaces and turned into plain images without alpha, while keys are built as QKeyEvents and sent
 * straight to a widget. The box functions look the box up anew through ShownMessageBox at each
 * call and do nothing, or return nothing, when none is visible. Time passes only while
 * processEvents is called, so timers and repaints wait for one of the Run functions or SendKeys.
 */
#include "window/inspect.h"
#include "window/inspect_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "form_impl.h"
#include "game_font.h"
#include "impl_of.h"
#include "key_codes.h"

namespace window {

QImage ToQImage(const Image& image)
{
    QImage converted(image.width, image.height, QImage::Format_RGB32);
    // The image's pixels carry no alpha, so the top byte is set to opaque here. FromQImage masks
    // it off again: 0x00102030 becomes 0xFF102030 and comes back as 0x00102030.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            converted.setPixel(x, y, 0xFF000000U | image.pixel(x, y));
    converted.setDevicePixelRatio(image.ratio);
    return converted;
}

Image FromQImage(const QImage& image)
{
    // One known format first, whatever the source had. Width and height count device pixels; the
    // ratio travels beside them.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Image converted{rgb.width(), rgb.height(), rgb.devicePixelRatio(), {}};
    converted.pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            converted.pixels.push_back(rgb.pixel(x, y) & 0xFFFFFFU);
    return converted;
}

void UseHeadlessPlatform()
{
    // Pixels must not depend on the desktop the tests happen to run on.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_USE_PHYSICAL_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR"})
        unsetenv(name);
    // Qt reads these variables when the application object is built, so setting them later has no
    // effect on it.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (const char* screens = std::getenv("PARUKEMU2_TEST_SCREENS"))  // a file that lays out several screens
        setenv("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + screens).c_str(), 1);
    // The desktop's own QT_SCALE_FACTOR was removed above, so without the test's variable the
    // scale stays Qt's default.
    if (const char* scale = std::getenv("PARUKEMU2_TEST_SCALE_FACTOR"))
        setenv("QT_SCALE_FACTOR", scale, 1);  // a screen of another density, chosen by the test's entry
}

Image Screen(Form& form)
{
    // grab() renders the widget and its children anew at the screen's density: a window 300 wide
    // at ratio 2 gives 600 pixels a row.
    return FromQImage(ImplOf(form).Widget().grab().toImage());
}

QImage Shown(Form& form)
{
    // The cast succeeds only where the platform paints into a QImage; elsewhere it gives null and
    // the caller gets a null image.
    const auto* painted = dynamic_cast<const QImage*>(ImplOf(form).Widget().backingStore()->paintDevice());
    return painted ? painted->convertToFormat(QImage::Format_RGB32) : QImage();
}

Image SurfaceImage(Surface& surface)
{
    return FromQImage(ImplOf(surface).Image());
}

int TimerPeriod(Form& form)
{
    const QTimer& ticker = ImplOf(form).Ticker();
    // A stopped QTimer still remembers its interval, so the interval alone would not show that it
    // is stopped.
    return ticker.isActive() ? ticker.interval() : 0;
}

Point PanelPosition(Panel& panel)
{
    return ImplOf(panel).Geometry().topLeft();
}

std::string WindowCaption(Form& form)
{
    return ImplOf(form).Widget().windowTitle().toStdString();
}

bool WindowShown(Form& form)
{
    return ImplOf(form).Widget().isVisible();
}

Size ClientSize(Form& form)
{
    const QSize size = ImplOf(form).Widget().size();
    return {size.width(), size.height()};
}

bool Resizable(Form& form)
{
    const QWidget& widget = ImplOf(form).Widget();
    // Qt fixes a widget's size by making its minimum and maximum equal; a difference in either
    // direction leaves room to resize.
    return widget.minimumSize() != widget.maximumSize();
}

bool Command1Shown(Form& form)
{
    return ImplOf(form).Command1().isVisible();
}

void ClickCommand1(Form& form)
{
    // click() runs the connected slots before it returns, and does nothing on a disabled button.
    ImplOf(form).Command1().click();
}

QWidget& WindowWidget(Form& form)
{
    return ImplOf(form).Widget();
}

QPushButton& Command1Button(Form& form)
{
    return ImplOf(form).Command1();
}

QFont GameFace(double points, bool bold)
{
    return GameFont(points, bold);
}

void UseKeyboardLayouts(Form& form, const std::string& layouts)
{
    ImplOf(form).Latin().UseLayouts(layouts);
}

namespace {

void Send(QObject& target, const KeyStroke& key)
{
    QKeyEvent event(key.kind == KeyStroke::Kind::Press ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyOf(key.keyCode),
                    Qt::NoModifier, QString(), key.autoRepeat);
    // QKeyEvent's constructor takes no time, so it is set apart, before the event goes out.
    event.setTimestamp(key.timestamp);
    // sendEvent handles the event before it returns and does not take ownership, which is why the
    // event may live on the stack. postEvent would need one from the heap.
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

void SendKeys(Form& form, const std::vector<KeyStroke>& keys)
{
    // Every key has been handled by the window before the next is sent; what they posted runs
    // afterwards.
    for (const KeyStroke& key : keys)
        Send(ImplOf(form).Widget(), key);
    QCoreApplication::processEvents();
}

void Deactivate(Form& form)
{
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&ImplOf(form).Widget(), &deactivate);
}

QMessageBox* ShownMessageBox()
{
    // A box that exists but is hidden is passed over, so a closed one not yet destroyed does not
    // count as shown.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

std::optional<BoxText> ShownBox()
{
    const QMessageBox* box = ShownMessageBox();
    if (!box)
        return std::nullopt;
    return BoxText{box->windowTitle().toStdString(), box->text().toStdString()};
}

void SendKeyToBox(const KeyStroke& key)
{
    // The box's focus widget gets the key, as it would from the keyboard; with no focus inside,
    // the box itself does.
    if (QMessageBox* box = ShownMessageBox())
        Send(box->focusWidget() ? *box->focusWidget() : *box, key);
}

void CloseBox(BoxClose how)
{
    QMessageBox* box = ShownMessageBox();
    if (!box)
        return;
    if (how == BoxClose::OkClicked)
        box->buttons().first()->click();
    else
        box->close();
}

void RunEventsFor(std::chrono::milliseconds time)
{
    QElapsedTimer clock;
    clock.start();
    // processEvents does not wait for events, so the loop polls until the time is up. The 5 ms
    // limits one turn, and a time of 0 runs nothing.
    while (clock.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void RunPendingEvents()
{
    QCoreApplication::processEvents();
}

void After(std::chrono::milliseconds time, std::function<void()> action)
{
    QTimer::singleShot(time, std::move(action));
}

struct Every::Timer {
    QTimer timer;
};

Every::Every(std::chrono::milliseconds period, std::function<void()> action) : timer_(std::make_unique<Timer>())
{
    // Connected before the start, so the first timeout already finds the action.
    timer_->timer.callOnTimeout(std::move(action));
    timer_->timer.start(period);
}

// Defaulted here, where Timer is a complete type, as unique_ptr needs to delete it. Destroying the
// QTimer stops it.
Every::~Every() = default;

} // namespace window
