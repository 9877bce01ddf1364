#include "window/start_up.h"

namespace window {

// A page has no command line.
std::optional<int> StartUp(int, char**, const ProgramText&)
{
    return std::nullopt;
}

} // namespace window
