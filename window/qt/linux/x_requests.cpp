/*
 * Two direct exchanges with the X server: one rewrites a window's WM_PROTOCOLS without
 * WM_TAKE_FOCUS, the other takes a snapshot of the keyboard. Without a connection or a reply, the
 * property stays as it is and every key counts as held.
 */
#include "x_requests.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "x_connection.h"

namespace window {

void OfferNoFocusTaking(QWindow& window)
{
    xcb_connection_t* connection = XConnection();
    if (!connection)
        return;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS"), takeFocus = Atom(connection, "WM_TAKE_FOCUS");
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, protocols, XCB_ATOM_ATOM, 0, 32),
                               nullptr),
        &std::free);
    if (!reply)
        return;
    const auto* offered = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    std::vector<xcb_atom_t> kept;
    // The length is in bytes and an atom takes 4, so 12 bytes are three atoms.
    std::copy_if(offered, offered + xcb_get_property_value_length(reply.get()) / 4, std::back_inserter(kept),
                 [takeFocus](xcb_atom_t protocol) { return protocol != takeFocus; });
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(kept.size()), kept.data());
    // Until the flush the change may sit in xcb's own buffer.
    xcb_flush(connection);
}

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
    // Each keycode has one bit: 38 is bit 6 of byte 4. The array is copied into the function, so
    // later calls still answer for the moment of the query.
    return [keys](unsigned keycode) { return keycode >= 256 || (keys[keycode / 8] >> (keycode % 8)) & 1; };
}

} // namespace window
