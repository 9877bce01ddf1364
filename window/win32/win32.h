#pragma once
// Windows' headers, less the macro RGB, whose name the game's colour function bears. A COLORREF is
// red + 256 * green + 65536 * blue, as the game's colours are.

#include <windows.h>

#include <imm.h>
#include <mmsystem.h>

#undef RGB
