#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace window {

// Tells each time a window manager says how wide its frame around a window is (_NET_FRAME_EXTENTS):
// the toolkit learns it then, yet tells the widget nothing unless the window moves. Watches while it
// lives; off X11 it never tells.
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

} // namespace window
