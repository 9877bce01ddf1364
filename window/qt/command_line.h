#pragma once
// The program's command line: its own options, and the toolkit's, which the toolkit reads itself.

#include <QString>

#include <optional>

#include "window/start_up.h"

namespace window {

inline constexpr char kProgram[] = "parukemu2";

struct CommandLine {
    std::optional<int> status;  // the exit status when the program ends here: --help, --version, a bad option
    QString platform;           // -platform, else QT_QPA_PLATFORM
    QString x11Display;         // -display, else DISPLAY
};

// Answers --help and --version on standard output and a bad option on standard error.
CommandLine ReadCommandLine(int argc, char** argv, const ProgramText& text);

} // namespace window
