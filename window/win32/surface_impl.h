#pragma once

#include "win32.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "drawing_log.h"
#include "window/geometry.h"

namespace window {

// The persistent image of one surface: a 32-bit bitmap at the window's scale (its DPI over 96), which the
// window's painting copies to its place. Geometry is in logical pixels, as the game sees them. A child
// window lying on the surface (title's button) is carried: placed and shown with it.
class SurfaceImpl {
public:
    // unitsPerPixel: 1 for a surface that measures in pixels, 15 for one that measures in twips.
    // dirty: where the host gathers, in device pixels, what is to be repainted once the handler returns.
    SurfaceImpl(Rect& dirty, Rect geometry, double unitsPerPixel, bool bold, Colour back, double scale);
    ~SurfaceImpl();
    SurfaceImpl(const SurfaceImpl&) = delete;
    SurfaceImpl& operator=(const SurfaceImpl&) = delete;

    void Carry(HWND child, Rect at);  // at: on the surface, in logical pixels

    // Returns the height of one line of the font, in the surface's own unit.
    double Print(const TextStyle& style, std::string_view text);
    void Line(PointF from, PointF to, Colour colour, bool box);
    void SetBackColor(Colour colour);
    void Move(Point topLeft);
    void Resize(Size size);
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    // Copies the image to its device rectangle on the target.
    void Draw(HDC target) const;
    // The window is at another scale: the image is drawn again at it, as a fresh start there would draw it.
    void SetScale(double scale);

    Rect Geometry() const { return geometry_; }
    Colour BackColor() const { return back_; }
    double Scale() const { return scale_; }
    // The image's device pixels as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> Pixels() const;
    Size DeviceSize() const { return {image_.width, image_.height}; }

    struct Bitmap {
        HBITMAP handle = nullptr;
        std::uint32_t* bits = nullptr;
        int width = 0;
        int height = 0;
    };

private:
    void Install(const Bitmap& image);
    // A new image of this size at the present scale, filled with the background.
    void NewImage(Size logical);
    // A font at a pixel size, and what it measures of a text: laid out once, drawn many times, since the
    // score line and the digits recur every tick.
    struct Measured {
        std::wstring text;
        int advance;  // device pixels
        int height;
    };
    HFONT FontFor(int pixelSize);
    const Measured& Measure(const std::string& text, int pixelSize);
    // prepared: the text's measure where the caller has it already (the tick's prints).
    void Paint(const Drawing& drawing, const Measured* prepared = nullptr);
    void Fill(const Rect& logical, Colour colour);
    void Changed(const RectF& area);
    void Place(const Rect& geometry);
    void PlaceCarried();
    // Marks an area of the host, in logical pixels, for repainting with a device pixel to spare.
    void Repaint(const Rect& area);

    Rect& dirty_;
    Rect geometry_;
    bool visible_ = true;
    HWND carried_ = nullptr;
    Rect carriedAt_;
    double unitsPerPixel_;
    bool bold_;
    Colour back_;
    double scale_;
    HDC dc_ = nullptr;
    Bitmap image_;
    HGDIOBJ original_ = nullptr;  // the memory DC's own bitmap, put back before it goes
    std::map<int, HFONT> fonts_;  // by logical pixel size, at the present scale
    // Likewise, by size, then text, so that a lookup builds no key.
    std::map<int, std::map<std::string, Measured, std::less<>>> measured_;
    std::size_t measuredCount_ = 0;
    DrawingLog drawings_;         // since the image was last filled with its background
};

} // namespace window
