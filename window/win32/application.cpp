#include <memory>

#include "game_font.h"
#include "win32.h"
#include "window/form.h"

namespace window {

struct Application::State {
    PrivateFace face;
};

Application::Application(int&, char**)
{
    // The manifest says so for the program; a test program has none.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    state_ = std::make_unique<State>();
}

Application::~Application() = default;

int Application::Exec()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace window
