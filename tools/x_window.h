#pragma once
// The real window as X sees it, for the tests and tools that drive and measure it: properties, and keys
// through XTEST. Xlib stays out of this header: its macros clash with Qt's names.

#include <string>
#include <vector>

struct _XDisplay;

namespace x_window {

using WindowId = unsigned long;

// The window's _NET_WM_NAME, as UTF-8; "" when it has none.
std::string Name(_XDisplay* display, WindowId window);

// A property's values: 32-bit items as longs, 8-bit ones byte by byte; empty when it is not set.
std::vector<unsigned long> Property(_XDisplay* display, WindowId window, const char* name);

// A new top-level window of this size with this caption (UTF-8) as its _NET_WM_NAME; not mapped yet.
WindowId CaptionedWindow(_XDisplay* display, const std::string& caption, int x, int y, int width, int height);

// A key going down or up by keycode, as if typed on the keyboard, whatever the layout writes on it.
void FakeKey(_XDisplay* display, unsigned keycode, bool down);

} // namespace x_window
