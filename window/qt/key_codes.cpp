#include "key_codes.h"

#include <Qt>

#include <algorithm>
#include <array>
#include <utility>

namespace window {
namespace {

// Qt::Key → virtual-key code, for the keys whose codes differ; the first of two keys with one code is
// the way back.
constexpr std::array<std::pair<int, int>, 19> kCodes{{
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},    {Qt::Key_Down, 40},
    {Qt::Key_Space, 32},    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},    {Qt::Key_Escape, 27},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},      {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},       {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
}};

bool LetterOrDigit(int code)
{
    return (code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9);
}

} // namespace

int VirtualKeyCode(int qtKey)
{
    if (LetterOrDigit(qtKey))
        return qtKey;  // Qt uses the same codes for these
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    const auto found = std::find_if(kCodes.begin(), kCodes.end(), [qtKey](const auto& code) { return code.first == qtKey; });
    return found != kCodes.end() ? found->second : kOtherKeyCode;
}

int QtKeyOf(int virtualKeyCode)
{
    if (LetterOrDigit(virtualKeyCode))
        return virtualKeyCode;
    if (virtualKeyCode >= 112 && virtualKeyCode <= 123)
        return Qt::Key_F1 + (virtualKeyCode - 112);
    if (virtualKeyCode == kOtherKeyCode)
        return Qt::Key_Exclam;  // a key with no code of its own
    const auto found = std::find_if(kCodes.begin(), kCodes.end(),
                                    [virtualKeyCode](const auto& code) { return code.second == virtualKeyCode; });
    return found != kCodes.end() ? found->first : 0;
}

} // namespace window
