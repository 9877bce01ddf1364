#pragma once

namespace window {

// Without a session bus the toolkit's D-Bus library would launch one of its own, which outlives the
// game and writes ~/.dbus: the game keeps nothing, so it goes without a bus then. A user bus found in
// the runtime directory is used: a socket there that belongs to the user and answers. Call before the
// toolkit starts.
void NoBusOfItsOwn();

} // namespace window
