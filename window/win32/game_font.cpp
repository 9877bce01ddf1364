/*
 * Picks the face for the game's text and makes GDI fonts of it. The choice is made at the first
 * call of GameFaceName and kept for the whole run, so a PrivateFace must be constructed before
 * that call for its face to be found.
 */
#include "game_font.h"

#include <array>

#include "text.h"

namespace window {
namespace {

constexpr wchar_t kShippedFace[] = L"ipagp.ttf";

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough.
    return 0;
}

bool Installed(const std::wstring& face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // One character short of the field, which keeps the zeroed terminator.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, Found, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

const std::wstring& GameFaceName()
{
    static const std::wstring chosen = [] {
        for (const std::string_view face : kGameFaces)
            if (Installed(Wide(face)))
                return Wide(face);
        return Wide(kGameFaces.front());
    }();
    return chosen;
}

HFONT CreateGameFont(int devicePixels, bool bold)
{
    // A negative height sets the em, a positive one would set the whole cell.
    return CreateFontW(-devicePixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       GameFaceName().c_str());
}

PrivateFace::PrivateFace()
{
    std::array<wchar_t, MAX_PATH> program{};
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    std::wstring path(program.data(), length);
    // Without a separator npos + 1 wraps to 0, leaving the bare file name.
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + kShippedFace;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr) > 0)
        path_ = path;
}

PrivateFace::~PrivateFace()
{
    if (!path_.empty())
        RemoveFontResourceExW(path_.c_str(), FR_PRIVATE, nullptr);
}

} // namespace window
