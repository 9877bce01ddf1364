#include "window/start_up.h"

namespace window {

// A program with no window has no command line of its own to answer.
std::optional<int> StartUp(int, char**, const ProgramText&)
{
    return std::nullopt;
}

} // namespace window
