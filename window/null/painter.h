#pragma once

#include <span>
#include <string_view>

#include "backend.h"
#include "window/image.h"

namespace window {

// One surface's image in memory, with no toolkit: whole device pixels, and text as blocks of a fixed,
// simple face (a half-em cell for ASCII, four fifths of an em for the rest), so that the game's tests see ink where text
// goes and the same text always gives the same pixels.
class Painter {
public:
    struct Text {
        TextMetrics metrics;
        std::u32string characters;
        int pixelSize;
    };

    Painter(bool bold, Size size, double ratio, Colour back);

    Text Prepare(std::string_view text, int pixelSize) const;
    void PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back);
    void Fill(std::span<const FilledRect> rects);
    void DrawSlantedLine(PointF from, PointF to, Colour colour);
    void Clear(Colour colour);
    void Renew(Size size, double ratio, Colour back);
    void Grow(Size size, Colour back);
    double Ratio() const { return image_.ratio; }
    const Image& Picture() const { return image_; }

    // Copies the image onto the target at a device rectangle, clipped to both.
    void Present(Image& target, const Rect& device) const;

private:
    void FillDevice(const Rect& device, Colour colour);

    bool bold_;
    Image image_;
};

} // namespace window
