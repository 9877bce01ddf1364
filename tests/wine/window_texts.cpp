// Writes the texts of a top-level window and of every control inside it, a line each in UTF-8, to a
// file: what a player reads on an installer's page or in a box, which X cannot tell of Wine's controls.
// Usage: window_texts CAPTION OUT_FILE   (every top-level window whose caption starts so; status 1 if none)
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

struct Search {
    std::wstring caption;
    std::string lines;
    int found = 0;
};

BOOL CALLBACK Control(HWND control, LPARAM search)
{
    if (IsWindowVisible(control))
        reinterpret_cast<Search*>(search)->lines += Utf8(TextOf(control)) + "\n";
    return TRUE;
}

BOOL CALLBACK TopLevel(HWND window, LPARAM out)
{
    auto& search = *reinterpret_cast<Search*>(out);
    const std::wstring caption = TextOf(window);
    if (IsWindowVisible(window) && caption.starts_with(search.caption)) {
        ++search.found;
        search.lines += Utf8(caption) + "\n";
        EnumChildWindows(window, Control, out);
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    Search search{argv[1]};
    EnumWindows(TopLevel, reinterpret_cast<LPARAM>(&search));
    FILE* out = _wfopen(argv[2], L"wb");
    if (!out)
        return 2;
    std::fwrite(search.lines.data(), 1, search.lines.size(), out);
    std::fclose(out);
    return search.found ? 0 : 1;
}
