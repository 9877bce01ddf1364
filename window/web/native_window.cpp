/*
 * Carries the form's requests to the page's script and gathers what needs repainting. Invalidate
 * widens one dirty area and asks the page for a paint; when the page calls Paint, that area
 * becomes a clip in device pixels, the visible surfaces are presented through it, and changed text
 * is told last.
 */
#include "native_window.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "form_impl.h"

EM_JS(double, pk2_ratio, (), { return Parukemu2Page.ratio(); });
EM_JS(void, pk2_request_paint, (), { Parukemu2Page.requestPaint(); });
EM_JS(void, pk2_place_button, (int x, int y, int width, int height, int visible), {
    Parukemu2Page.placeButton(x, y, width, height, visible);
});
EM_JS(void, pk2_button_caption, (const char* caption), { Parukemu2Page.buttonCaption(UTF8ToString(caption)); });
EM_JS(void, pk2_set_timer, (int milliseconds), { Parukemu2Page.setTimer(milliseconds); });
EM_JS(void, pk2_show, (const char* caption), { Parukemu2Page.show(UTF8ToString(caption)); });
EM_JS(void, pk2_said, (const char* text), { Parukemu2Page.said(UTF8ToString(text)); });

namespace window {

NativeWindow::NativeWindow(FormImpl& core) : core_(core)
{
}

NativeWindow::~NativeWindow()
{
    pk2_set_timer(0);
}

double NativeWindow::Ratio() const
{
    return pk2_ratio();
}

void NativeWindow::Invalidate(const Rect& logical)
{
    // One rectangle stands for everything invalidated since the last paint, so two distant areas
    // may also repaint what lies between them.
    dirty_ = dirty_ ? dirty_->united(logical) : logical;
    pk2_request_paint();
}

void NativeWindow::PlaceButton(const Rect& logical, bool visible)
{
    pk2_place_button(logical.x, logical.y, logical.w, logical.h, visible);
}

void NativeWindow::SetButtonCaption(std::string_view caption)
{
    // A string_view need not end in a null, which UTF8ToString looks for; the temporary copy lives
    // until the call returns.
    pk2_button_caption(std::string(caption).c_str());
}

void NativeWindow::SetTimerPeriod(int milliseconds)
{
    pk2_set_timer(std::max(milliseconds, 0));
}

void NativeWindow::Show()
{
    pk2_show(std::string(core_.Design().caption).c_str());
    Paint(true);
}

void NativeWindow::Paint(bool whole)
{
    const Size client = core_.Design().clientSize;
    const Rect all{0, 0, client.width, client.height};
    // After FlushRepaint has painted, a paint the page still had pending finds nothing dirty and
    // ends here.
    if (!whole && !dirty_)
        return;
    const Rect clip = DeviceRect(whole ? all : *dirty_, Ratio());
    dirty_.reset();
    // The field covers the whole window: nothing needs clearing first.
    for (const SurfaceImpl* surface : core_.PaintOrder())
        if (surface->Visible())
            surface->Picture().Present(surface->DeviceGeometry(), clip);
    Say();
}

// The field's last text (the score, in play) as text on the page for a screen reader, when it changes.
void NativeWindow::Say()
{
    // Searched from the end, so the latest drawing with text wins; with none, the text told is
    // empty.
    const auto& drawings = core_.FormSurface().Drawings();
    const auto text = std::find_if(drawings.rbegin(), drawings.rend(), [](const Drawing& d) { return !d.text.empty(); });
    const std::string_view now = text == drawings.rend() ? std::string_view() : std::string_view(text->text);
    if (now == said_)
        return;  // every tick but the score's changes: nothing copied, nothing told
    said_ = now;
    pk2_said(said_.c_str());
}

void NativeWindow::ScreenChanged(double ratio)
{
    core_.ScreenChanged(ratio);
    Paint(true);
}

} // namespace window
