#include "window_taken_away.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace window {

bool WindowTakenAway::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Only a window the toolkit still shows: its own teardown destroys the window too.
    if (window_.isVisible() && window_.internalWinId() == destroyed->window)
        QCoreApplication::exit(0);
    return false;
}

} // namespace window
