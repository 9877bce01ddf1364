#pragma once
// What the program settles before it opens its window: its command line, and a display to open it on.

#include <optional>
#include <span>
#include <string_view>

namespace window {

struct KeyRow {
    std::string_view key;
    std::string_view does;
    std::string_view doesJapanese;
};

struct ProgramText {
    std::string_view caption;          // the window's
    std::string_view summary;          // one line on what the program is
    std::string_view keys;             // the keys, a line each
    std::string_view summaryJapanese;  // the same line in Japanese
    std::span<const KeyRow> keyRows;   // the keys as rows, for a box that sets them in columns
};

// Answers --help and --version on standard output, a bad option on standard error, and a display that is
// missing or out of reach on standard error; the exit status when the program should end here, without
// opening a window. Needs no display itself. On Windows it answers in a box, and a program that is handed
// a file (dropped on it, "Open with") starts as it would without.
std::optional<int> StartUp(int argc, char** argv, const ProgramText& text);

} // namespace window
