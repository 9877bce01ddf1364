#pragma once

namespace window {

// Code given to keys with no code of their own in the table.
inline constexpr int kOtherKeyCode = 255;

// The Windows-style virtual-key code of a Qt::Key; letters give their capital whatever Shift says.
int VirtualKeyCode(int qtKey);

} // namespace window
