/*
 * Chooses the typeface the game's text is drawn in and makes GDI fonts of it. PrivateFace
 * registers the font held in the program's resources and sets shippedLoaded; GameFaceName reads
 * that flag while walking kGameFaces, and CreateGameFont uses the name it settles on. The choice
 * is made once and kept, so a PrivateFace must exist before the first call that needs the name.
 */
#include "game_font.h"

#include "text.h"

namespace window {
namespace {

constexpr int kFaceResource = 2;  // RCDATA, the face cut from IPA P Gothic (shipped_face.rc)
constexpr std::string_view kShippedFace = PARUKEMU2_SHIPPED_FACE;
bool shippedLoaded = false;

int CALLBACK Found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough.
    return 0;
}

bool Installed(std::string_view face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // At most 31 characters are copied, so the zeroed structure keeps its terminator.
    Wide(face).copy(wanted.lfFaceName, LF_FACESIZE - 1);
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
        // A face loaded from memory is never enumerated: it is asked for by its name.
        for (std::size_t i = 0; i < kGameFaces.size(); ++i) {
            // The shipped face takes its turn after the first kFirstChoiceFaces names and before
            // the rest.
            if (i == kFirstChoiceFaces && PrivateFace::Loaded())
                return Wide(kShippedFace);
            if (Installed(kGameFaces[i]))
                return Wide(kGameFaces[i]);
        }
        return Wide(kGameFaces.front());
    }();
    return chosen;
}

HFONT CreateGameFont(int devicePixels, bool bold)
{
    // A negative height asks for the em; a positive one would mean the whole cell, and smaller
    // glyphs.
    return CreateFontW(-devicePixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS,
                       GameFaceName().c_str());
}

PrivateFace::PrivateFace()
{
    const HMODULE program = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(kFaceResource), RT_RCDATA);
    const HGLOBAL loaded = found ? LoadResource(program, found) : nullptr;
    DWORD faces = 0;
    if (loaded)
        face_ = AddFontMemResourceEx(LockResource(loaded), SizeofResource(program, found), nullptr, &faces);
    shippedLoaded = face_ != nullptr && faces > 0;
}

PrivateFace::~PrivateFace()
{
    if (face_)
        RemoveFontMemResourceEx(face_);
    shippedLoaded = false;
}

bool PrivateFace::Loaded()
{
    return shippedLoaded;
}

} // namespace window
