/*
 * Filters the application's raw X events and calls back when the frame extents property of one
 * window changes. Without an X connection no filter is installed and the atom stays 0, which tells
 * the destructor that there is nothing to remove.
 */
#include "frame_extents.h"

#include <QCoreApplication>

#include "x_connection.h"

namespace window {

FrameExtentsWatch::FrameExtentsWatch(const QWidget& window, std::function<void()> told)
    : window_(window), told_(std::move(told))
{
    if (xcb_connection_t* connection = XConnection()) {
        extents_ = Atom(connection, "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

FrameExtentsWatch::~FrameExtentsWatch()
{
    if (extents_ != XCB_ATOM_NONE)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->atom == extents_ && property->window == window_.internalWinId())
        told_();
    // The event is only observed: false lets the toolkit handle it too.
    return false;
}

} // namespace window
