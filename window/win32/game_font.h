#pragma once

#include "win32.h"

#include <string>

#include "fonts.h"

namespace window {

// The first of the game's faces that is installed, or that the program loaded privately from its folder;
// the first choice's name where none is, which Windows then replaces as it can.
const std::wstring& GameFaceName();

// The game's face at a height in device pixels (the em, as a point size gives it), regular or bold.
HFONT CreateGameFont(int devicePixels, bool bold);

// Loads the face that ships beside the program for this process alone, never for the whole system;
// unloads it when it goes. Nothing when there is no such file.
class PrivateFace {
public:
    PrivateFace();
    ~PrivateFace();
    PrivateFace(const PrivateFace&) = delete;
    PrivateFace& operator=(const PrivateFace&) = delete;

private:
    std::wstring path_;
};

} // namespace window
