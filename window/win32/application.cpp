// The program's application on Windows: per-monitor DPI, the face loaded privately, the message loop.
#include "native_window.h"

namespace window {

Application::State::State(int&, char**)
    // The manifest says so for the program; a test program has none.
    : perMonitorDpi(SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
{
}

int Application::State::Exec()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace window
