#pragma once
// What the program settles before it opens its window: its command line, and a display to open it on.

#include <optional>
#include <string_view>

namespace window {

struct ProgramText {
    std::string_view summary;  // one line on what the program is
    std::string_view keys;     // the keys, a line each
};

// Answers --help and --version on standard output, a bad option on standard error, and a display that is
// missing or out of reach on standard error; the exit status when the program should end here, without
// opening a window. Needs no display itself.
std::optional<int> StartUp(int argc, char** argv, const ProgramText& text);

} // namespace window
