#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace window {

// Another X client may destroy the game's window (xdotool windowclose does): the program then ends with
// status 0, as closing the window ends it, instead of running on with no window anyone can close.
class WindowTakenAway : public QAbstractNativeEventFilter {
public:
    explicit WindowTakenAway(const QWidget& window) : window_(window) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
};

} // namespace window
