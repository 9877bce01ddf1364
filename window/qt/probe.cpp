/*
 * Lets tests drive and read the window without a user: state comes straight from the widgets, and
 * input goes in as toolkit events sent synchronously, so handlers have run when the call returns.
 * The message box is looked up anew among the top-level widgets at each call, as no pointer to it
 * is kept. Timers and queued work advance only while an event loop runs, which RunPendingEvents
 * and RunEventsFor provide.
 */
#include "probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <map>

#include "key_codes.h"
#include "window/inspect_qt.h"

namespace window {
namespace {

void Send(QObject& target, const KeyStroke& key)
{
    QKeyEvent event(key.kind == KeyStroke::Kind::Press ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyOf(key.keyCode),
                    Qt::NoModifier, QString(), key.autoRepeat);
    // A stroke without a timestamp counts as sent at instant 0, so two such strokes share one
    // instant; tests of repeats, which are told by their timestamps, need to set it.
    event.setTimestamp(key.timestamp.value_or(0));
    QCoreApplication::sendEvent(&target, &event);
}

QMessageBox* OpenBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Owns the repeating timers by id; the map is made at first use.
std::map<std::uintptr_t, std::unique_ptr<QTimer>>& RepeatingTimers()
{
    static std::map<std::uintptr_t, std::unique_ptr<QTimer>> timers;
    return timers;
}

} // namespace

Image FromQImage(const QImage& image)
{
    // One format for every source, so that the pixels read below compare equal whatever the widget
    // or painter used.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Image converted{rgb.width(), rgb.height(), rgb.devicePixelRatio(), {}};
    converted.pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    // Row by row, so pixel (x, y) is at y * width + x. The mask drops the alpha byte, leaving red
    // in the high byte, the reverse of the order ToQColor reads.
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            converted.pixels.push_back(rgb.pixel(x, y) & 0xFFFFFFU);
    return converted;
}

Image Probe::Screen(NativeWindow& window)
{
    // The grab renders the widget and its children afresh, so it does not show what an earlier
    // repaint missed.
    return FromQImage(window.widget_->grab().toImage());
}

Image Probe::Pixels(const Painter& painter)
{
    return FromQImage(painter.Picture());
}

int Probe::TimerPeriod(const NativeWindow& window)
{
    // 0 stands for a stopped timer.
    return window.ticker_.isActive() ? window.ticker_.interval() : 0;
}

std::string Probe::Caption(const NativeWindow& window)
{
    return window.widget_->windowTitle().toStdString();
}

bool Probe::Shown(const NativeWindow& window)
{
    return window.widget_->isVisible();
}

Size Probe::ClientSize(const NativeWindow& window)
{
    return {window.widget_->width(), window.widget_->height()};
}

bool Probe::Resizable(const NativeWindow& window)
{
    // A fixed size is one whose minimum and maximum are equal.
    return window.widget_->minimumSize() != window.widget_->maximumSize();
}

bool Probe::ButtonShown(const NativeWindow& window)
{
    // A child counts as visible only while its window is shown too, so this is false before Show.
    return window.command1_->isVisible();
}

void Probe::ClickButton(NativeWindow& window)
{
    window.command1_->click();
}

void Probe::SendKey(NativeWindow& window, const KeyStroke& key)
{
    Send(*window.widget_, key);
}

void Probe::Deactivate(NativeWindow& window)
{
    // Only the event is sent; the toolkit's own idea of the active window does not change.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window.widget_.get(), &deactivate);
}

// Has to run before the QApplication is constructed, which reads these variables then.
void Probe::UseHeadlessPlatform(const HeadlessScreen& screen)
{
    // Pixels must not depend on the desktop the tests happen to run on.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_USE_PHYSICAL_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR"})
        unsetenv(name);
    setenv("QT_QPA_PLATFORM", screen.layoutFile.empty() ? "offscreen" : ("offscreen:configfile=" + screen.layoutFile).c_str(),
           1);
    // At scale 1 the variable stays unset, as the loop above left it.
    if (screen.scale != 1)
        setenv("QT_SCALE_FACTOR", std::to_string(screen.scale).c_str(), 1);
}

std::optional<BoxText> Probe::ShownBox()
{
    const QMessageBox* box = OpenBox();
    if (!box)
        return std::nullopt;
    return BoxText{box->windowTitle().toStdString(), box->text().toStdString()};
}

void Probe::SendKeyToBox(const KeyStroke& key)
{
    // Keys go where the keyboard focus is, usually a button, or to the box itself when nothing in
    // it has focus.
    if (QMessageBox* box = OpenBox())
        Send(box->focusWidget() ? *box->focusWidget() : *box, key);
}

void Probe::CloseBox(BoxClose how)
{
    QMessageBox* box = OpenBox();
    if (!box)
        return;
    // The two ways out differ: a click goes through the button, while close() takes the path of
    // the window's own close button.
    if (how == BoxClose::OkClicked)
        box->buttons().first()->click();
    else
        box->close();
}

void Probe::RunPendingEvents()
{
    QCoreApplication::processEvents();
}

void Probe::RunEventsFor(std::chrono::milliseconds time)
{
    QElapsedTimer clock;
    clock.start();
    // Each slice ends after about 5 ms even if events keep coming, so the clock is checked in
    // time. A time of zero handles no events.
    while (clock.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::uintptr_t Probe::StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating)
{
    if (!repeating) {
        QTimer::singleShot(time, std::move(action));
        // A single shot has no id and cannot be stopped; ids of repeating timers start at 1, so 0
        // is never one of them.
        return 0;
    }
    static std::uintptr_t last = 0;
    auto timer = std::make_unique<QTimer>();
    timer->callOnTimeout(std::move(action));
    timer->start(time);
    RepeatingTimers()[++last] = std::move(timer);
    return last;
}

void Probe::StopTimer(std::uintptr_t id)
{
    // Destroying the timer stops it; an unknown id, or the 0 of a single shot, changes nothing.
    RepeatingTimers().erase(id);
}

QMessageBox* ShownMessageBox()
{
    return OpenBox();
}

} // namespace window
