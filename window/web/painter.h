#pragma once

#include <span>
#include <string>
#include <string_view>

#include "backend.h"

namespace window {

// One surface's image in the browser: a canvas of its own, off the page, at the device pixel ratio. Text
// is the browser's, in the game's faces; fills land on whole device pixels, as the desktops' do.
class Painter {
public:
    struct Text {
        TextMetrics metrics;
        double ascent = 0;  // from the line box's top to the baseline
        std::string text;
        std::string font;  // as the canvas names it
    };

    Painter(bool bold, Size size, double ratio, Colour back);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    Text Prepare(std::string_view text, int pixelSize) const;
    void PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back);
    void Fill(std::span<const FilledRect> rects);
    void DrawSlantedLine(PointF from, PointF to, Colour colour);
    void Clear(Colour colour);
    void Renew(Size size, double ratio, Colour back);
    void Grow(Size size, Colour back);
    double Ratio() const { return ratio_; }

    // Draws the image onto the page's canvas at its device rectangle, only within the clip (device pixels).
    void Present(const Rect& device, const Rect& clip) const;

private:
    void FillDevice(const RectF& logical, Colour colour);

    bool bold_;
    double ratio_;
    int canvas_;  // the page's handle on the canvas
};

} // namespace window
