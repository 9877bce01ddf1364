/*
 * Lets tests see and drive a window that exists only in memory. Screen composes a picture from the
 * surfaces' images on request, while the timer and box functions work on the one Loop, whose box
 * pointer is set while ShowBox runs. Box input therefore has to come from a timer's action, which
 * that nested loop runs.
 */
#include "probe.h"

#include <array>
#include <cmath>

#include "form_impl.h"
#include "loop.h"

namespace window {

void Probe::UseHeadlessPlatform(const HeadlessScreen& screen)
{
    Loop::The().ratio = screen.scale > 0 ? screen.scale : 1;
}

Image Probe::Screen(NativeWindow& window)
{
    const double ratio = window.Ratio();
    const Size client = window.core_.Design().clientSize;
    Image screen{static_cast<int>(std::lround(client.width * ratio)), static_cast<int>(std::lround(client.height * ratio)),
                 ratio, {}};
    screen.pixels.assign(static_cast<std::size_t>(screen.width) * screen.height, 0);
    // Surfaces are copied in paint order, later ones over earlier, and the button goes on last so
    // that no panel covers it.
    for (const SurfaceImpl* surface : window.core_.PaintOrder())
        if (surface->Visible())
            surface->Picture().Present(screen, surface->DeviceGeometry());
    if (ButtonShown(window)) {
        // A plain face: grey with a dark border.
        const Rect& button = window.button_;
        Painter face(false, button.size(), ratio, RGB(224, 224, 224));
        const Colour border = RGB(96, 96, 96);
        const std::array<FilledRect, 4> edges{{{Rect{0, 0, button.w, 1}, border},
                                               {Rect{0, button.h - 1, button.w, 1}, border},
                                               {Rect{0, 0, 1, button.h}, border},
                                               {Rect{button.w - 1, 0, 1, button.h}, border}}};
        face.Fill(edges);
        face.Present(screen, DeviceRect(button, ratio));
    }
    return screen;
}

std::optional<BoxText> Probe::ShownBox()
{
    const OpenBox* box = Loop::The().box;
    if (!box || box->closed)
        return std::nullopt;
    return box->text;
}

void Probe::SendKeyToBox(const KeyStroke& key)
{
    OpenBox* box = Loop::The().box;
    if (!box || box->closed)
        return;
    if (key.kind == KeyStroke::Kind::Release) {
        // A release flagged as a repeat is dropped, so the box does not take a held key for one
        // let go.
        if (!key.autoRepeat)
            box->keys->Released(key.keyCode, key.timestamp.value_or(0));
        return;
    }
    if (box->keys->Closes(key.keyCode, static_cast<unsigned>(key.keyCode), key.timestamp.value_or(0), key.autoRepeat))
        box->closed = true;
}

void Probe::CloseBox(BoxClose)
{
    // Only marks the box: ShowBox returns once the running action has ended. The way of closing
    // makes no difference here.
    if (OpenBox* box = Loop::The().box)
        box->closed = true;
}

void Probe::RunEventsFor(std::chrono::milliseconds time)
{
    Loop& loop = Loop::The();
    const Loop::Milliseconds end = loop.now + time;
    while (loop.RunNextTimer(end))
        ;
    // The clock reaches the end even when no timer is due there: from 0, 100 ms with a 30 ms
    // repeating timer ticks at 30, 60 and 90, then stops at 100. The max keeps it from going back
    // when an action opened a box that ran past the end.
    loop.now = std::max(loop.now, end);
}

std::uintptr_t Probe::StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating)
{
    return Loop::The().StartTimer(time, std::move(action), repeating);
}

void Probe::StopTimer(std::uintptr_t id)
{
    Loop::The().StopTimer(id);
}

} // namespace window
