#pragma once
// The toolkit's own connection to the X server, for the few things the game asks X itself.

#include <xcb/xcb.h>

namespace window {

// nullptr on any platform but X11 (offscreen answers as X11 too).
xcb_connection_t* XConnection();

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

} // namespace window
