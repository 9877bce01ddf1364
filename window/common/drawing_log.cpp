/*
 * Turns lines and boxes into log entries and keeps the log short: an opaque drawing drops the
 * entries it hides, so a text reprinted in place does not pile up.
 */
#include "drawing_log.h"

#include <cmath>
#include <utility>

namespace window {

Drawing LineDrawing(PointF from, PointF to, Colour colour, bool box)
{
    const auto pixel = [](PointF at) {
        return Point{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
    };
    const Rect area = Rect::Spanning(pixel(from), pixel(to));
    const RectF reaches{static_cast<double>(area.x), static_cast<double>(area.y), static_cast<double>(area.w),
                        static_cast<double>(area.h)};
    // Only a box fills its area; a line from (0,0) to (9,9) reaches that whole square yet hides
    // nothing in it.
    return Drawing{box ? reaches : RectF(), reaches, {}, 0, from, to, colour, box};
}

namespace {

bool SameOpaque(const Drawing& kept, const Drawing& drawing)
{
    return kept.opaque && drawing.opaque && kept.at == drawing.at && kept.pixelSize == drawing.pixelSize &&
           kept.colour == drawing.colour && kept.text == drawing.text && kept.to == drawing.to;
}

} // namespace

void DrawingLog::Keep(Drawing drawing)
{
    if (drawing.opaque)
        std::erase_if(drawings_, [&](const Drawing& kept) {
            return drawing.covers.contains(kept.reaches) || SameOpaque(kept, drawing);
        });
    // Appended last, so replaying in order paints it over what remains.
    drawings_.push_back(std::move(drawing));
}

bool DrawingLog::Repeats(const Drawing& drawing) const
{
    // An earlier match does not count, since later drawings may have changed its pixels.
    return !drawings_.empty() && SameOpaque(drawings_.back(), drawing) && drawing.covers.contains(drawing.reaches);
}

} // namespace window
