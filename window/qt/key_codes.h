#pragma once

namespace window {

// Code given to keys with no code of their own in the table.
inline constexpr int kOtherKeyCode = 255;

// The Windows-style virtual-key code of a Qt::Key; letters give their capital whatever Shift says.
int VirtualKeyCode(int qtKey);

// The Qt::Key that gives a virtual-key code: the way back, for a test that sends a key as the toolkit
// would deliver it. 0 for a code no key gives.
int QtKeyOf(int virtualKeyCode);

} // namespace window
