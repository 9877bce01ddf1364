#pragma once
// One surface as the game sees it (Form1's field, title, a card), over the backend's Painter: its place,
// visibility, background, the button it carries, what it has drawn since it was cleared and the texts it
// has laid out. Every surface is painted by the one window from its image; none is a window of its own.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "drawing_log.h"
#include "painter.h"
#include "window/geometry.h"
#include "window/image.h"

namespace window {

class NativeWindow;

// How one Print writes its text: where, in the surface's own unit, at what size and in what colour.
struct TextStyle {
    PointF at;
    double points = 0;
    Colour colour = 0;
    bool transparent = false;
};

class SurfaceImpl {
public:
    // unitsPerPixel: 1 for a surface that measures in pixels, 15 for one that measures in twips.
    // geometry: in the window's logical pixels.
    SurfaceImpl(NativeWindow& host, Rect geometry, double unitsPerPixel, bool bold, Colour back);
    SurfaceImpl(const SurfaceImpl&) = delete;
    SurfaceImpl& operator=(const SurfaceImpl&) = delete;

    // The button lies on this surface at this place: it is placed and shown with the surface.
    void Carry(Rect at);

    // Returns the height of one line of the font, in the surface's own unit.
    double Print(const TextStyle& style, std::string_view text);
    // A one-pixel segment, or a box with both corners included: border in the colour, inside black.
    void Line(PointF from, PointF to, Colour colour, bool box);
    // Takes the colour and fills the whole image with it.
    void SetBackColor(Colour colour);
    void Move(Point topLeft);
    void Resize(Size size);
    void SetVisible(bool visible);
    // The window is on a screen of another ratio: the image is drawn again at it, as a fresh start there
    // would draw it.
    void SetRatio(double ratio);

    bool Visible() const { return visible_; }
    Rect Geometry() const { return geometry_; }
    Rect DeviceGeometry() const { return DeviceRect(geometry_, painter_.Ratio()); }
    Colour BackColor() const { return back_; }
    const Painter& Picture() const { return painter_; }
    // What is drawn on it now, the last drawn last.
    const std::vector<Drawing>& Drawings() const { return drawings_.Drawings(); }

private:
    using Text = Painter::Text;
    const Text& Prepare(std::string_view text, int pixelSize);
    // Paints and keeps a drawing unless it would change no pixel; changes: what to repaint on the window.
    void Draw(Drawing drawing, const RectF& changes, const Text* prepared = nullptr);
    void Paint(const Drawing& drawing, const Text* prepared = nullptr);
    void Changed(const RectF& area);
    void Place(const Rect& geometry);
    void PlaceCarried();
    // Marks an area of the window, in logical pixels, for repainting with a device pixel to spare, which
    // covers whatever device pixel the rounding of its edges may add.
    void Repaint(const Rect& area);

    NativeWindow& host_;
    Rect geometry_;
    bool visible_ = true;
    std::optional<Rect> carried_;  // on the surface
    double unitsPerPixel_;
    Colour back_;
    Painter painter_;
    // Keyed by pixel size, then text, so that a lookup builds no key; cleared when it grows past a bound.
    std::map<int, std::map<std::string, Text, std::less<>>> texts_;
    std::size_t textCount_ = 0;
    DrawingLog drawings_;  // since the image was last filled with its background
    bool grown_ = false;   // since the last drawing
};

} // namespace window
