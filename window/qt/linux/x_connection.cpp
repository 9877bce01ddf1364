/*
 * Hands out the X connection the toolkit already holds and turns atom names into atoms on it, at
 * the cost of one blocking round trip for each name.
 */
#include "x_connection.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace window {

xcb_connection_t* XConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), &std::free);
    // A failed request gives a null reply, which becomes XCB_ATOM_NONE, that is 0.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace window
