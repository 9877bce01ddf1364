#include "window/start_up.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text.h"
#include "win32.h"

namespace window {
namespace {

// An argument quoted in an error box is cut to this many characters, so the box fits any screen.
constexpr std::size_t kQuotedLength = 60;

// A box sets its text with each tab reaching the next multiple of 8 average character widths of its font:
// the tabs each row needs so that what the keys do starts at one stop, two characters or more after the
// longest key.
std::vector<int> TabsToOneColumn(std::span<const KeyRow> rows)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, GetDpiForSystem());
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW line{};
    GetTextMetricsW(dc, &line);
    const int stop = std::max<int>(1, 8 * line.tmAveCharWidth);
    std::vector<int> widths;
    for (const KeyRow& row : rows) {
        const std::wstring key = Wide(row.key);
        SIZE size{};
        GetTextExtentPoint32W(dc, key.c_str(), static_cast<int>(key.size()), &size);
        widths.push_back(size.cx);
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int column = (widest + 2 * line.tmAveCharWidth + stop - 1) / stop;  // in stops
    std::vector<int> tabs;
    for (const int width : widths)
        tabs.push_back(column - width / stop);
    return tabs;
}

std::wstring HelpText(const ProgramText& text)
{
    const std::vector<int> tabs = TabsToOneColumn(text.keyRows);
    const auto table = [&](auto does) {
        std::wstring lines;
        for (std::size_t i = 0; i < text.keyRows.size(); ++i)
            lines += Wide(text.keyRows[i].key) + std::wstring(static_cast<std::size_t>(tabs[i]), L'\t') +
                     Wide(does(text.keyRows[i])) + L"\n";
        return lines;
    };
    return Wide(text.caption) + L"\n" + Wide(text.summaryJapanese) + L"\n" + Wide(text.summary) +
           L"\n\nキー\n" + table([](const KeyRow& row) { return row.doesJapanese; }) + L"\nKeys\n" +
           table([](const KeyRow& row) { return row.does; });
}

// At most kQuotedLength characters of an argument, whole characters only.
std::wstring Quoted(const char* argument)
{
    std::wstring wide = Wide(argument);
    std::size_t end = 0;
    for (std::size_t characters = 0; end < wide.size() && characters < kQuotedLength; ++characters)
        end += IS_HIGH_SURROGATE(wide[end]) && end + 1 < wide.size() ? 2 : 1;
    return end < wide.size() ? wide.substr(0, end) + L"…" : wide;
}

} // namespace

// A program without a console answers in a box: its version, its keys, or a bad option. Anything else on
// its command line is a file Windows hands it (dropped on it, "Open with"): the game opens none.
std::optional<int> StartUp(int argc, char** argv, const ProgramText& text)
{
    const std::wstring caption = Wide(PARUKEMU2_NAME);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            MessageBoxW(nullptr, Wide(std::string(text.caption) + "\nparukemu2 " + PARUKEMU2_VERSION).c_str(),
                        caption.c_str(), MB_OK);
            return 0;
        }
        if (argument == "--help" || argument == "/?") {
            MessageBoxW(nullptr, HelpText(text).c_str(), caption.c_str(), MB_OK);
            return 0;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            const std::wstring quoted = Quoted(argv[i]);
            const std::wstring error = L"不明なオプション「" + quoted + L"」です。--help で使い方を表示します。\n" +
                                       L"Unknown option '" + quoted + L"'. Try --help.";
            MessageBoxW(nullptr, error.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace window
