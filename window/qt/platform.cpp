// The test seam's part on Qt: the window as a test sees it, the box, the event loop and timers.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <map>

#include "key_codes.h"
#include "native_window.h"

namespace window {
namespace {

// Delivers the event at once, so its handlers have run when this returns. The event carries no
// text and no native scan code, and a missing timestamp becomes 0.
void Send(QObject& target, const KeyStroke& key)
{
    QKeyEvent event(key.kind == KeyStroke::Kind::Press ? QEvent::KeyPress : QEvent::KeyRelease, QtKeyOf(key.keyCode),
                    Qt::NoModifier, QString(), key.autoRepeat);
    event.setTimestamp(key.timestamp.value_or(0));
    QCoreApplication::sendEvent(&target, &event);
}

QMessageBox* OpenBox()
{
    // A message box that exists but is hidden is passed over.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

std::map<std::uintptr_t, std::unique_ptr<QTimer>>& RepeatingTimers()
{
    static std::map<std::uintptr_t, std::unique_ptr<QTimer>> timers;
    return timers;
}

} // namespace

Image NativeWindow::Screen()
{
    return FromQImage(widget_->grab().toImage());
}

void NativeWindow::SendKey(const KeyStroke& key)
{
    Send(*widget_, key);
}

void NativeWindow::Deactivate()
{
    // Only the event is sent; which window the toolkit holds active does not change.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(widget_.get(), &deactivate);
}

// Call before the application object is made, since the toolkit reads these variables as it
// starts.
void Platform::UseHeadlessPlatform(const HeadlessScreen& screen)
{
    // Pixels must not depend on the desktop the tests happen to run on.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_USE_PHYSICAL_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR"})
        unsetenv(name);
    // The joined string is a temporary that lasts until setenv returns, and setenv makes its own
    // copy.
    setenv("QT_QPA_PLATFORM", screen.layoutFile.empty() ? "offscreen" : ("offscreen:configfile=" + screen.layoutFile).c_str(),
           1);
    // At a scale of 1 the variable stays unset, as the loop above left it.
    if (screen.scale != 1)
        setenv("QT_SCALE_FACTOR", std::to_string(screen.scale).c_str(), 1);
}

std::optional<BoxText> Platform::ShownBox()
{
    const QMessageBox* box = OpenBox();
    if (!box)
        return std::nullopt;
    return BoxText{box->windowTitle().toStdString(), box->text().toStdString()};
}

void Platform::SendKeyToBox(const KeyStroke& key)
{
    // The key goes where the keyboard would send it, to the widget with the focus in the box, or
    // to the box itself when there is none.
    if (QMessageBox* box = OpenBox())
        Send(box->focusWidget() ? *box->focusWidget() : *box, key);
}

void Platform::CloseBox(BoxClose how)
{
    QMessageBox* box = OpenBox();
    if (!box)
        return;
    if (how == BoxClose::OkClicked)
        box->buttons().first()->click();
    else
        box->close();
}

void Platform::RunPendingEvents()
{
    QCoreApplication::processEvents();
}

void Platform::RunEventsFor(std::chrono::milliseconds time)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for at most about 5 ms before the clock is read again, so a long
    // handler can carry the run past the time asked for.
    while (clock.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::uintptr_t Platform::StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating)
{
    // A single shot has no handle: it returns 0, while repeating timers count from 1, so
    // StopTimer(0) finds nothing to stop.
    if (!repeating) {
        QTimer::singleShot(time, std::move(action));
        return 0;
    }
    static std::uintptr_t last = 0;
    auto timer = std::make_unique<QTimer>();
    timer->callOnTimeout(std::move(action));
    timer->start(time);
    // The map owns the timer, which would otherwise be destroyed, and so stopped, at the end of
    // this function.
    RepeatingTimers()[++last] = std::move(timer);
    return last;
}

void Platform::StopTimer(std::uintptr_t id)
{
    // Erasing destroys the timer and thereby stops it; an unknown id is ignored.
    RepeatingTimers().erase(id);
}

QMessageBox* ShownMessageBox()
{
    return OpenBox();
}

} // namespace window
