#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>

namespace window {

// What the X server tells the game's window that the toolkit does not pass on.
// - Another client may destroy the window (xdotool windowclose does): the program then ends with status
//   0, as closing the window ends it, instead of running on with no window anyone can close.
// - The focus may leave and come back within a moment, set by another client; the toolkit then reports
//   neither, and keys released meanwhile were released elsewhere: focusBack is told each time.
class XEvents : public QAbstractNativeEventFilter {
public:
    XEvents(const QWidget& window, std::function<void()> focusBack)
        : window_(window), focusBack_(std::move(focusBack)) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> focusBack_;
};

// Tells each time a window manager says how wide its frame around a window is (_NET_FRAME_EXTENTS):
// the toolkit learns it then, yet tells the widget nothing unless the window moves. Watches while it lives.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(const QWidget& window, std::function<void()> told);
    ~FrameExtentsWatch() override;
    FrameExtentsWatch(const FrameExtentsWatch&) = delete;
    FrameExtentsWatch& operator=(const FrameExtentsWatch&) = delete;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const QWidget& window_;
    std::function<void()> told_;
    std::uint32_t extents_ = 0;  // the atom; 0 off X11
};

// Takes WM_TAKE_FOCUS from an X window's protocols, which the toolkit offers for every window.
void OfferNoFocusTaking(QWindow& window);

// Whether the X keyboard holds this key (an X keycode) down now; true off X11, where no one can tell.
std::function<bool(unsigned)> KeyboardNow();

} // namespace window
