// The Windows program as a player meets it outside the game: the face it carries, the input method kept
// off its window, and what it answers on its command line.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <game/facts.h>
#include <game/screens.h>
#include <window/inspect.h>
#include <window/start_up.h>

#include "game_font.h"
#include "keys.h"
#include "impl_of.h"
#include "recording_form.h"
#include "form_impl.h"
#include "text.h"

namespace {

using testing_support::RecordingForm;

// This Wine prefix, as a Windows without the optional Japanese fonts, has no ＭＳ Ｐゴシック; the host's
// IPA faces it sees would do, but the program must need nothing outside itself.
TEST(Win32Program, DrawsInTheFaceItCarriesWithEveryCharacterOfTheGame)
{
    EXPECT_EQ(window::Narrow(window::GameFaceName()), "Parukemu2 Gothic");
    std::wstring texts = window::Wide(game::kCaption) + window::Wide(game::kHelpCaption) +
                         window::Wide(game::kBackCaption) + window::Wide(game::kScoreLabel) + L"0123456789";
    for (const game::TitleRow& row : game::kTitleScreen)
        texts += window::Wide(row.text);
    for (const game::HelpRow& row : game::kHelpScreen)
        texts += window::Wide(row.text);

    for (const bool bold : {false, true}) {
        const HFONT font = window::CreateGameFont(20, bold);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, font);
        std::array<wchar_t, LF_FACESIZE> face{};
        GetTextFaceW(dc, static_cast<int>(face.size()), face.data());
        EXPECT_EQ(window::Narrow(face.data()), "Parukemu2 Gothic") << (bold ? "bold" : "regular");
        std::vector<WORD> glyphs(texts.size());
        GetGlyphIndicesW(dc, texts.c_str(), static_cast<int>(texts.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << static_cast<int>(texts[i]);
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(font);
    }
}

// In kana mode an input method takes Z and X before the window sees them.
TEST(Win32Program, NoInputMethodOnTheGamesWindow)
{
    RecordingForm form;
    form.Show();
    const HWND window = window::ImplOf(form).Native().Window();
    const HIMC context = ImmGetContext(window);
    EXPECT_EQ(context, nullptr);
    if (context)
        ImmReleaseContext(window, context);
}

// --- the command line ----------------------------------------------------------------------------------

constexpr window::ProgramText kText{game::kCaption, "A falling-cards puzzle.", "", "数字のパズル。", kKeyRows};  // the build's table

struct SeenBox {
    std::wstring text;
    RECT frame{};
    std::vector<std::uint32_t> pixels;  // the text, drawn as the box draws it
    int width = 0, height = 0;
    int averageCharWidth = 0;
    bool japaneseDrawn = false;  // a Japanese character drawn in the box's font is not the missing glyph
    std::wstring face;
};

HWND OpenBox()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM out) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

// What `paint` draws on a 32-bit bitmap of that size, selected into the DC for it.
template <typename Paint>
std::vector<std::uint32_t> Painted(HDC dc, int width, int height, Paint paint)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    paint();
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(width) * height);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    return pixels;
}

// A text in a font, black on a white square.
std::vector<std::uint32_t> Drawn(HDC dc, HFONT font, const std::wstring& text, int side)
{
    return Painted(dc, side, side, [&] {
        const HGDIOBJ previous = SelectObject(dc, font);
        RECT area{0, 0, side, side};
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, 0);
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), -1, &area, DT_LEFT | DT_NOPREFIX);
        SelectObject(dc, previous);
    });
}

// The label as it paints itself, black on white.
std::vector<std::uint32_t> Printed(HDC dc, HWND label, int width, int height)
{
    std::vector<std::uint32_t> pixels = Painted(dc, width, height, [&] {
        SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
    // Ink is whatever is not the commonest colour, the label's background.
    std::map<std::uint32_t, int> counts;
    for (const std::uint32_t pixel : pixels)
        ++counts[pixel & 0xFFFFFF];
    const std::uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    for (std::uint32_t& pixel : pixels)
        pixel = (pixel & 0xFFFFFF) == background ? 0xFFFFFF : 0;
    return pixels;
}

// Runs StartUp on the arguments; a box it opens is read, then closed with OK.
std::optional<int> StartUpWith(std::vector<std::string> arguments, std::optional<SeenBox>& seen)
{
    static std::optional<SeenBox>* out = nullptr;
    out = &seen;
    seen.reset();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND box = OpenBox();
        if (!box || *out)
            return;
        SeenBox read;
        GetWindowRect(box, &read.frame);
        const HWND label = GetDlgItem(box, 0xFFFF);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
        read.text = text;
        const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        std::array<wchar_t, LF_FACESIZE> face{};
        GetTextFaceW(dc, static_cast<int>(face.size()), face.data());
        read.face = face.data();
        SelectObject(dc, previous);
        read.averageCharWidth = metrics.tmAveCharWidth;
        RECT client{};
        GetClientRect(label, &client);
        read.width = client.right;
        read.height = client.bottom;
        read.pixels = Printed(dc, label, read.width, read.height);
        const int cell = 4 * metrics.tmHeight;
        read.japaneseDrawn = Drawn(dc, font, L"遊", cell) != Drawn(dc, font, L"\uE000", cell);
        DeleteDC(dc);
        *out = read;
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    arguments.insert(arguments.begin(), "parukemu2.exe");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    const std::optional<int> status = window::StartUp(static_cast<int>(argv.size()), argv.data(), kText);
    // A box that never opened leaves the timer a moment to show that none did.
    window::RunEventsFor(std::chrono::milliseconds(300));
    KillTimer(nullptr, timer);
    return status;
}

// The left edge of what each key does, in the rows where a wide gap parts it from its key.
std::vector<int> SecondColumnEdges(const SeenBox& box)
{
    const auto ink = [&](int x, int y) { return (box.pixels[static_cast<std::size_t>(y) * box.width + x] & 0xFFFFFF) != 0xFFFFFF; };
    std::vector<int> edges;
    for (int y = 0; y < box.height;) {
        const auto inkRow = [&](int row) { for (int x = 0; x < box.width; ++x) if (ink(x, row)) return true; return false; };
        if (!inkRow(y)) {
            ++y;
            continue;
        }
        int end = y;
        while (end < box.height && inkRow(end))
            ++end;
        std::vector<bool> column(static_cast<std::size_t>(box.width), false);
        for (int x = 0; x < box.width; ++x)
            for (int row = y; row < end; ++row)
                column[static_cast<std::size_t>(x)] = column[static_cast<std::size_t>(x)] || ink(x, row);
        int lastInk = -1;
        for (int x = 0; x < box.width; ++x) {
            if (!column[static_cast<std::size_t>(x)])
                continue;
            if (lastInk >= 0 && x - lastInk > 2 * box.averageCharWidth) {
                edges.push_back(x);
                break;
            }
            lastInk = x;
        }
        y = end;
    }
    return edges;
}

TEST(Win32StartUp, HelpSetsTheKeysInOneColumnInJapaneseAndEnglish)
{
    std::optional<SeenBox> box;
    EXPECT_EQ(StartUpWith({"--help"}, box), 0);
    ASSERT_TRUE(box) << "no box";
    for (const window::KeyRow& row : kKeyRows) {
        EXPECT_NE(box->text.find(window::Wide(row.doesJapanese)), std::wstring::npos) << row.key;
        EXPECT_NE(box->text.find(window::Wide(row.does)), std::wstring::npos) << row.key;
    }
    EXPECT_NE(box->text.find(L"数字のパズル。"), std::wstring::npos);
    EXPECT_TRUE(box->japaneseDrawn) << "the box's font, " << window::Narrow(box->face)
                                    << ", draws Japanese as missing glyphs";
    const std::vector<int> edges = SecondColumnEdges(*box);
    ASSERT_EQ(edges.size(), 2 * std::size(kKeyRows)) << "a row of keys without its gap";
    // A glyph's ink starts a pixel or so inside its advance.
    for (const int edge : edges)
        EXPECT_NEAR(edge, edges.front(), 2) << "what a key does starts off the column";
}

// Explorer hands the program a file dropped on it or opened with it; a shortcut may pass an empty
// argument. The game opens no files: it starts as it would without.
TEST(Win32StartUp, ArgumentsThatAreNotOptionsAreLeftAside)
{
    for (const char* argument : {"C:\\Users\\player\\Desktop\\scores.txt", "", "-", "ぱるけむ2.txt"}) {
        std::optional<SeenBox> box;
        EXPECT_EQ(StartUpWith({argument}, box), std::nullopt) << argument;
        EXPECT_FALSE(box) << argument << ": a box opened";
    }
}

TEST(Win32StartUp, AnUnknownOptionsBoxFitsTheScreenHoweverLong)
{
    for (const std::size_t length : {std::size_t{8}, std::size_t{5000}}) {
        std::optional<SeenBox> box;
        EXPECT_EQ(StartUpWith({"--" + std::string(length, 'x')}, box), 2) << length;
        ASSERT_TRUE(box) << length;
        EXPECT_NE(box->text.find(L"--xxxxxx"), std::wstring::npos) << length;
        EXPECT_LE(box->text.size(), 200U) << length;
        EXPECT_GE(box->frame.left, 0) << length;
        EXPECT_LE(box->frame.right, GetSystemMetrics(SM_CXSCREEN)) << length;
    }
}

} // namespace
