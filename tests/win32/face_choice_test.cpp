// Where Windows has ＭＳ Ｐゴシック, the face the game was made for, it draws in it rather than in the face it
// carries. This prefix has none: a stand-in of that name, loaded for this process, plays its part. A
// program of its own, since the program chooses its face once.

#include <gtest/gtest.h>

#include <array>

#include "game_font.h"
#include "text.h"

namespace {

TEST(Win32FaceChoice, MsPGothicWhereInstalledBeforeTheFaceTheProgramCarries)
{
    ASSERT_TRUE(window::PrivateFace::Loaded()) << "the program's own face did not load";
    ASSERT_GT(AddFontResourceExW(window::Wide(PARUKEMU2_STAND_IN).c_str(), FR_PRIVATE, nullptr), 0)
        << PARUKEMU2_STAND_IN;
    EXPECT_EQ(window::Narrow(window::GameFaceName()), "MS PGothic");
    const HFONT font = window::CreateGameFont(20, false);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::array<wchar_t, LF_FACESIZE> face{};
    GetTextFaceW(dc, static_cast<int>(face.size()), face.data());
    EXPECT_EQ(window::Narrow(face.data()), "MS PGothic");
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
}

} // namespace
