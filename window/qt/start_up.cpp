#include "window/start_up.h"

#include <cstdio>
#include <string>

#include "command_line.h"
#include "display_check.h"

namespace window {

std::optional<int> StartUp(int argc, char** argv, const ProgramText& text)
{
    const CommandLine line = ReadCommandLine(argc, argv, text);
    if (line.status)
        return line.status;
    // Chosen, XWayland has just answered: no need to ask the displays again.
    if (const QByteArray chosen = PlatformForFrames(line.platform, line.x11Display); !chosen.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", chosen);
        return std::nullopt;
    }
    if (const std::string problem = DisplayProblem(line.platform, line.x11Display); !problem.empty()) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", kProgram, problem.c_str());
        return 1;
    }
    return std::nullopt;
}

} // namespace window
