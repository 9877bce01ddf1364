// What the page calls in the program: its events, each to the one form (none before it exists).
#include <emscripten.h>

#include "form_impl.h"

namespace {

window::NativeWindow* Window()
{
    window::FormImpl* form = window::FormImpl::Current();
    return form ? &form->Native() : nullptr;
}

window::KeyReport ReportOf(int keyCode, double timestamp, int repeat)
{
    // The key's place is its code: the page reads the code from the place already, whatever the layout.
    return {keyCode, static_cast<unsigned>(keyCode), static_cast<unsigned long>(timestamp), repeat != 0};
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void parukemu2_tick()
{
    if (window::FormImpl* form = window::FormImpl::Current())
        form->Tick();
}

// whole: the page's canvas was cleared (it was made anew at another size).
EMSCRIPTEN_KEEPALIVE void parukemu2_paint(int whole)
{
    if (window::NativeWindow* native = Window())
        native->Paint(whole != 0);
}

// The page shows the button only while the game has it visible.
EMSCRIPTEN_KEEPALIVE void parukemu2_click()
{
    if (window::FormImpl* form = window::FormImpl::Current())
        form->Click();
}

EMSCRIPTEN_KEEPALIVE void parukemu2_key(int down, int keyCode, double timestamp, int repeat)
{
    window::FormImpl* form = window::FormImpl::Current();
    if (!form)
        return;
    if (down)
        form->Keys().Pressed(ReportOf(keyCode, timestamp, repeat));
    else
        form->Keys().Released(ReportOf(keyCode, timestamp, repeat));
}

// The page lost the keyboard: another tab, window or program has it.
EMSCRIPTEN_KEEPALIVE void parukemu2_blur()
{
    if (window::FormImpl* form = window::FormImpl::Current())
        form->Keys().Deactivated();
}

EMSCRIPTEN_KEEPALIVE void parukemu2_ratio_changed(double ratio)
{
    if (window::NativeWindow* native = Window())
        native->ScreenChanged(ratio);
}

}
