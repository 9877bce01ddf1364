#pragma once

#include "win32.h"

#include <string>

#include "fonts.h"

namespace window {

// ＭＳ Ｐゴシック where Windows has it, else the face the program carries once PrivateFace has loaded it,
// else the first of the game's faces that is installed; the first choice's name where none is, which
// Windows then replaces as it can.
const std::wstring& GameFaceName();

// The game's face at a height in device pixels (the em, as a point size gives it), regular or bold.
HFONT CreateGameFont(int devicePixels, bool bold);

// Loads the face inside the program's resources for this process alone, from memory: nothing is written
// and nothing installed. Unloads it when it goes. Nothing when the program carries none.
class PrivateFace {
public:
    PrivateFace();
    ~PrivateFace();
    PrivateFace(const PrivateFace&) = delete;
    PrivateFace& operator=(const PrivateFace&) = delete;

    static bool Loaded();

private:
    HANDLE face_ = nullptr;
};

} // namespace window
