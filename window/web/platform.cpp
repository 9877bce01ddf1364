// The GAME OVER box and the event loop in the browser. The box is the page's modal
// dialog; the game's handler that opened it waits, suspended by Asyncify, until the dialog closes, and
// goes on from there, as after a desktop's modal box. Meanwhile the page's events still call in: the busy
// guard keeps them from the game, as a desktop box's own event loop does.
#include <emscripten.h>

#include <string>
#include <utility>

#include "box_rule.h"
#include "native_window.h"

EM_ASYNC_JS(void, pk2_box, (const char* prompt, const char* title), {
    await Parukemu2Page.box(UTF8ToString(prompt), UTF8ToString(title));
});
EM_ASYNC_JS(void, pk2_wait_for_ever, (), { await new Promise(function () {}); });

namespace window {
namespace {

BoxKeys* openBox = nullptr;

} // namespace

void Platform::ShowBox(NativeWindow*, std::string_view prompt, std::string_view title, BoxKeys& keys)
{
    BoxKeys* outer = std::exchange(openBox, &keys);
    pk2_box(std::string(prompt).c_str(), std::string(title).c_str());
    openBox = outer;
}

int Application::State::Exec()
{
    // The page's loop runs the game from here on. Main waits for ever, suspended by Asyncify with the form
    // in its frame, as a desktop's loop would hold it; unlike unwinding by a thrown exception, that costs
    // the start nothing.
    pk2_wait_for_ever();
    return 0;
}

} // namespace window

extern "C" {

// A key while the box is open: 1 when it closes the box.
EMSCRIPTEN_KEEPALIVE int parukemu2_box_key(int down, int keyCode, double timestamp, int repeat)
{
    if (!window::openBox)
        return 0;
    const auto time = static_cast<unsigned long>(timestamp);
    if (!down) {
        if (!repeat)
            window::openBox->Released(keyCode, time);
        return 0;
    }
    return window::openBox->Closes(keyCode, static_cast<unsigned>(keyCode), time, repeat != 0);
}

}
