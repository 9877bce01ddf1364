#pragma once
// What the game asks the X server itself. Off X11 these do nothing and answer what asks least.

#include <QWindow>

#include <functional>

namespace window {

// Takes WM_TAKE_FOCUS from an X window's protocols, which the toolkit offers for every window.
void OfferNoFocusTaking(QWindow& window);

// Whether the keyboard holds a key (an X keycode) down now. Off X11 no one can tell, and every key
// counts as held: no release is made up.
std::function<bool(unsigned)> KeyboardNow();

} // namespace window
