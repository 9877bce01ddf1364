#pragma once
// Everything a backend provides, in one place. A backend is one folder beside common/ holding:
//   painter.h        class Painter: one surface's image; measures, fills, draws text and lines (SurfacePainter)
//   native_window.h  class NativeWindow: the window, its button and timer, painting the surfaces in order,
//                    and the test seam's view of them (NativeWindowOf);
//                    struct Application::State: the toolkit's application (ApplicationStateOf)
//   and the definitions of Platform's members (below) and of StartUp (window/start_up.h).
// common/ compiles its surfaces, form, box rule and seam once into each backend's library against these
// headers; the static_asserts in backend_check.h name whatever a backend lacks.

#include <chrono>
#include <cstdint>
#include <concepts>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "window/geometry.h"
#include "window/image.h"
#include "window/seam_types.h"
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
        { cp.Pixels() } -> std::same_as<Image>;
    };

// The game's window on the platform. It is made by FormImpl before the surfaces, and hands FormImpl the
// platform's events: ticks (FormImpl::Tick), clicks (Click), keys (Keys()), a change of screen
// (ScreenChanged).
template <class W>
concept NativeWindowOf =
    std::constructible_from<W, FormImpl&> &&
    requires(W& w, const W& cw, Rect logical, bool visible, std::string_view text, int milliseconds,
             const KeyStroke& key) {
        { cw.Ratio() } -> std::same_as<double>;
        w.Invalidate(logical);                  // to repaint, with a device pixel to spare already added
        w.PlaceButton(logical, visible);        // Command1 at its place on the window
        w.SetButtonCaption(text);
        w.SetTimerPeriod(milliseconds);         // starts afresh; 0 stops at once, no tick after it
        w.Show();                               // centred on its screen
        w.FlushRepaint();                       // what was invalidated reaches the screen before a box opens
        // The test seam's view.
        { w.Screen() } -> std::same_as<Image>;  // drawn afresh, with the button
        { cw.TimerPeriod() } -> std::same_as<int>;
        { cw.Caption() } -> std::same_as<std::string>;
        { cw.Shown() } -> std::same_as<bool>;
        { cw.ClientSize() } -> std::same_as<Size>;
        { cw.Resizable() } -> std::same_as<bool>;
        { cw.ButtonShown() } -> std::same_as<bool>;
        w.ClickButton();
        w.SendKey(key);                         // as the platform delivers it
        w.Deactivate();
    };

// The event loop, the native GAME OVER box and the seam's loop: declared here once, defined by each backend.
struct Platform {
    // Modal over the window (nullptr: none); returns once closed. keys decides which presses it refuses.
    static void ShowBox(NativeWindow* window, std::string_view prompt, std::string_view title, BoxKeys& keys);
    static void UseHeadlessPlatform(const HeadlessScreen& screen);
    static std::optional<BoxText> ShownBox();
    static void SendKeyToBox(const KeyStroke& key);
    static void CloseBox(BoxClose how);
    static void RunPendingEvents();
    static void RunEventsFor(std::chrono::milliseconds time);
    // Runs the action after the time, from the event loop (also a box's), every period if repeating; an id
    // for StopTimer.
    static std::uintptr_t StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating);
    static void StopTimer(std::uintptr_t id);
};

template <class S>
concept ApplicationStateOf = std::constructible_from<S, int&, char**> && requires(S& s) {
    { s.Exec() } -> std::same_as<int>;
};

} // namespace window
