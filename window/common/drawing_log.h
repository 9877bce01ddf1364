#pragma once
// What was drawn on a surface since it was last cleared, so that on a screen of another scale the
// backend can draw its image again at that ratio, as a fresh start there would.

#include <string>
#include <vector>

#include "window/geometry.h"
#include "window/values.h"

namespace window {

// One drawing: a text, or a line or box.
struct Drawing {
    RectF covers;      // what it fills wholly, in logical pixels (empty for transparent text, a line)
    RectF reaches;     // every pixel it may touch
    std::string text;  // UTF-8; empty for a line or box
    int pixelSize = 0;
    PointF at, to;     // the text's top-left; a line's or box's corners
    Colour colour = 0;
    bool opaque = false;  // text on its background; a box
};

// A one-pixel segment, or a box with both corners included, between corners rounded to whole pixels.
Drawing LineDrawing(PointF from, PointF to, Colour colour, bool box);

class DrawingLog {
public:
    // Keeps a drawing, forgetting those it hides: an opaque drawing hides what it covers wholly, and the
    // same one again hides itself (the score, a card's digit reprinted every tick).
    void Keep(Drawing drawing);
    // True when drawing it again changes no pixel: the last one kept is the same opaque text or box, and
    // all it reaches lies inside what it fills.
    bool Repeats(const Drawing& drawing) const;
    void Clear() { drawings_.clear(); }
    const std::vector<Drawing>& Drawings() const { return drawings_; }

private:
    std::vector<Drawing> drawings_;
};

} // namespace window
