#include "x_events.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

namespace window {

XEvents::XEvents(const QWidget& window, std::function<void()> focusBack)
    : window_(window), focusBack_(std::move(focusBack))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XEvents::~XEvents()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Only a window the toolkit still shows: its own teardown destroys the window too.
        if (window_.isVisible() && window_.internalWinId() == destroyed->window)
            QCoreApplication::exit(0);
        break;
    }
    case XCB_FOCUS_IN: {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if (focus->event == window_.internalWinId() && focus->detail != XCB_NOTIFY_DETAIL_POINTER)
            focusBack_();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace window
