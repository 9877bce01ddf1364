#pragma once
// What a backend owes the product, in one place. A backend is one folder beside common/ holding:
//   painter.h        class Painter: one surface's image; measures, fills, draws text and lines (SurfacePainter)
//   native_window.h  class NativeWindow: the window, its button and timer, painting the surfaces in order
//                    (NativeWindowOf); struct Application::State: the toolkit's application (ApplicationStateOf)
//   and the definitions of Platform::ShowBox (below) and of StartUp (window/start_up.h).
// common/ compiles its surfaces, form and box rule once into each backend's library against these headers;
// the static_asserts in backend_check.h name whatever a backend lacks. What a backend owes the tests apart
// from this (its probe) is in inspect/probe_contract.h.

#include <concepts>
#include <span>
#include <string_view>

#include "held_keys.h"
#include "window/geometry.h"
#include "window/values.h"

namespace window {

class FormImpl;
class NativeWindow;
class BoxKeys;

// A text a Painter has laid out: its advance and line height, and every pixel its glyphs may touch from
// the line box's top-left, all in logical pixels.
struct TextMetrics {
    double advance = 0;
    double height = 0;
    RectF ink;
};

// A rectangle of whole logical pixels to fill with a colour.
struct FilledRect {
    Rect area;
    Colour colour;
};

// One surface's image at a device pixel ratio. Lengths in logical pixels unless said otherwise.
template <class P>
concept SurfacePainter =
    std::constructible_from<P, bool /*bold*/, Size, double /*ratio*/, Colour /*back*/> &&
    requires(P& p, const P& cp, const typename P::Text& text, std::string_view utf8, int pixelSize,
             std::span<const FilledRect> rects, PointF at, Colour colour, Size size, double ratio, bool opaque) {
        // Laid out once and drawn many times (the score and the digits recur every tick).
        { p.Prepare(utf8, pixelSize) } -> std::same_as<typename P::Text>;
        { text.metrics } -> std::convertible_to<TextMetrics>;
        // At its line box's top-left; opaque: the line box filled with the background first.
        p.PrintText(text, at, colour, opaque, colour);
        p.Fill(rects);                          // in order, in one go (a box is five)
        p.DrawSlantedLine(at, at, colour);      // one pixel wide, between pixel centres
        p.Clear(colour);                        // the whole image
        p.Renew(size, ratio, colour);           // a blank image, perhaps at another ratio
        p.Grow(size, colour);                   // another size; the picture stays at its top-left
        { cp.Ratio() } -> std::same_as<double>;
    };

// The game's window on the platform. It is made by FormImpl before the surfaces, and hands FormImpl the
// platform's events: ticks (FormImpl::Tick), clicks (Click), keys (Keys()), a change of screen
// (ScreenChanged).
// A window whose platform splits repeats (X) says so: static constexpr Repeats kRepeats.
template <class W>
concept NativeWindowOf =
    std::constructible_from<W, FormImpl&> &&
    requires(W& w, const W& cw, Rect logical, bool visible, std::string_view text, int milliseconds) {
        { cw.Ratio() } -> std::same_as<double>;
        w.Invalidate(logical);                  // to repaint, with a device pixel to spare already added
        w.PlaceButton(logical, visible);        // Command1 at its place on the window
        w.SetButtonCaption(text);
        w.SetTimerPeriod(milliseconds);         // starts afresh; 0 stops at once, no tick after it
        w.Show();                               // centred on its screen
        w.FlushRepaint();                       // what was invalidated reaches the screen before a box opens
    };

template <class W>
constexpr Repeats RepeatsOf()
{
    if constexpr (requires { W::kRepeats; })
        return W::kRepeats;
    else
        return Repeats::Flagged;
}

// The native GAME OVER box: declared here once, defined by each backend.
struct Platform {
    // Modal over the window (nullptr: none); returns once closed. keys decides which presses it refuses.
    static void ShowBox(NativeWindow* window, std::string_view prompt, std::string_view title, BoxKeys& keys);
};

template <class S>
concept ApplicationStateOf = std::constructible_from<S, int&, char**> && requires(S& s) {
    { s.Exec() } -> std::same_as<int>;
};

} // namespace window
