#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace window {

// What the X server tells the game's windows that the toolkit does not pass on. Off X11 no such event
// comes, and it stays silent.
// - Another client may destroy the game's window (xdotool windowclose does): the program then ends with
//   status 0, as closing the window ends it, instead of running on with no window anyone can close.
// - The window manager asks to close the game's window while the GAME OVER box holds it modal: the
//   toolkit refuses a blocked window's close, so the program ends here, with status 0.
// - The focus may come back to one of the game's windows after a moment elsewhere, set by another client;
//   the toolkit then reports nothing, and keys released meanwhile were released elsewhere: focusBack is
//   told each time.
// - Another client may destroy or withdraw the GAME OVER box: a box that is gone counts as closed, since
//   no one could close it any more.
class XEvents : public QAbstractNativeEventFilter {
public:
    XEvents(const QWidget& window, std::function<void()> focusBack);
    ~XEvents() override;
    XEvents(const XEvents&) = delete;
    XEvents& operator=(const XEvents&) = delete;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Watches the box while it is open; gone is told once if it is taken away. nullptr stops watching.
    void WatchBox(QWidget* box, std::function<void()> gone);

private:
    // Unmapped by someone: gone once the window manager withdraws it too, or at once where none manages it.
    // Minimised, or hidden on another desktop, it is kept.
    void CheckBoxWithdrawn();

    const QWidget& window_;
    std::function<void()> focusBack_;
    QPointer<QWidget> box_;
    std::function<void()> boxGone_;
    QTimer boxCheck_;
    int boxChecksLeft_ = 0;
    std::uint32_t protocols_ = 0, deleteWindow_ = 0, wmState_ = 0;  // atoms; 0 off X11
};

} // namespace window
