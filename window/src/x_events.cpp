/*
 * Listens to raw X events for one window and talks to the X server directly about focus and keys.
 * Both filters compare an event with the window's current id, act on a match and let the event
 * travel on to the toolkit. FrameExtentsWatch installs and removes itself, while XEvents leaves
 * installation to its owner. Without an X11 connection, the watch stays idle, OfferNoFocusTaking
 * does nothing and KeyboardNow reports every key as held.
 */
#include "x_events.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <vector>
#include <memory>

namespace window {
namespace {

// The X server's connection on X11; nullptr on any other platform (offscreen answers as X11 too).
xcb_connection_t* XConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's answer, and creates the atom if the name is not known yet. The reply is
// malloc'ed by xcb, so free releases it.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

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
    // The atom doubles as the mark that the filter was installed; it stays 0 off X11.
    if (extents_ != XCB_ATOM_NONE)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    if (property->atom == extents_ && property->window == window_.internalWinId())
        told_();
    // False even on a match, so that the toolkit still handles the event itself.
    return false;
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
        // A focus event with the pointer detail is about where the pointer is, not about this
        // window gaining the focus itself, so it does not count.
        if (focus->event == window_.internalWinId() && focus->detail != XCB_NOTIFY_DETAIL_POINTER)
            focusBack_();
        break;
    }
    default:
        break;
    }
    return false;
}

void OfferNoFocusTaking(QWindow& window)
{
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS"), takeFocus = Atom(connection, "WM_TAKE_FOCUS");
    // winId creates the native window if there is none yet, so there is an id to read the property
    // from.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, protocols, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    // Without a reply the list is unknown, and replacing it would wipe the other protocols.
    if (!reply)
        return;
    const auto* offered = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> kept;
    // The length is in bytes and an atom takes 4: 12 bytes hold 3 atoms. The other protocols keep
    // their order.
    std::copy_if(offered, offered + xcb_get_property_value_length(reply.get()) / 4, std::back_inserter(kept),
                 [takeFocus](xcb_atom_t protocol) { return protocol != takeFocus; });
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(kept.size()), kept.data());
    // xcb only queues the change; the flush sends it now.
    xcb_flush(connection);
}

// Asks the server once, here. The function returned answers from that snapshot, so a fresh state
// needs a new call.
std::function<bool(unsigned)> KeyboardNow()
{
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return [](unsigned) { return true; };
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> reply(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!reply)
        return [](unsigned) { return true; };
    std::array<std::uint8_t, 32> keys{};
    std::copy(std::begin(reply->keys), std::end(reply->keys), keys.begin());
    // One bit per keycode: 38 is bit 6 of byte 4. Codes from 256 on lie outside the 32 bytes and
    // count as held, as when there is no reply.
    return [keys](unsigned keycode) { return keycode >= 256 || (keys[keycode / 8] >> (keycode % 8)) & 1; };
}

} // namespace window
