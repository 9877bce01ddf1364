/*
 * Settles, before the toolkit starts, whether the program goes on: a returned status means leave
 * with it, and nullopt means carry on.
 */
#include "window/start_up.h"

#include <cstdio>

#include "command_line.h"
#include "display_check.h"

namespace window {

std::optional<int> StartUp(int argc, char** argv, const ProgramText& text)
{
    const CommandLine line = ReadCommandLine(argc, argv, text);
    if (line.status)
        return line.status;
    const WindowPlace place = ChooseWindowPlace(line.platform, line.x11Display);
    if (!place.problem.empty()) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", kProgram, place.problem.c_str());
        return 1;
    }
    // An empty platform leaves the variable, and with it the toolkit's choice, as it was.
    if (!place.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", place.platform);
    return std::nullopt;
}

} // namespace window
