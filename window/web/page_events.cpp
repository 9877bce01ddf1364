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

EMSCRIPTEN_KEEPALIVE void parukemu2_click()
{
    if (window::NativeWindow* native = Window())
        native->ClickButton();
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

// Once the events queued with a release have run: the release was not half of a repeat.
EMSCRIPTEN_KEEPALIVE void parukemu2_flush_release()
{
    if (window::FormImpl* form = window::FormImpl::Current())
        form->Keys().FlushRelease();
}

// The page lost the keyboard: another tab, window or program has it.
EMSCRIPTEN_KEEPALIVE void parukemu2_blur()
{
    if (window::NativeWindow* native = Window())
        native->Deactivate();
}

EMSCRIPTEN_KEEPALIVE void parukemu2_ratio_changed(double ratio)
{
    if (window::NativeWindow* native = Window())
        native->ScreenChanged(ratio);
}

}
