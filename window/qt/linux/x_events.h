#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <functional>

namespace window {

// What the X server tells the game's window that the toolkit does not pass on.
// - Another client may destroy the window (xdotool windowclose does): the program then ends with status
//   0, as closing the window ends it, instead of running on with no window anyone can close.
// - The focus may leave and come back within a moment, set by another client; the toolkit then reports
//   neither, and keys released meanwhile were released elsewhere: focusBack is told each time.
// Off X11 no such event comes, and it stays silent.
class XEvents : public QAbstractNativeEventFilter {
public:
    XEvents(const QWidget& window, std::function<void()> focusBack);
    ~XEvents() override;
    XEvents(const XEvents&) = delete;
    XEvents& operator=(const XEvents&) = delete;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> focusBack_;
};

} // namespace window
