/*
 * Turns prints and lines into Drawing records, paints them into the surface's own image and marks
 * the window's area for repainting. Print and Line both end in Draw, which paints, logs and
 * invalidates, or does nothing for a repeat. The log reaches back to the last fill with the
 * background, so SetRatio can replay it into a renewed image. Drawing works in the surface's own
 * coordinates; the geometry's corner is added only on the way to the window.
 */
#include "surface_impl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fonts.h"
#include "native_window.h"

namespace window {
namespace {

constexpr std::size_t kMostPreparedTexts = 64;

} // namespace

SurfaceImpl::SurfaceImpl(NativeWindow& host, Rect geometry, double unitsPerPixel, bool bold, Colour back)
    : host_(host),
      geometry_(geometry),
      unitsPerPixel_(unitsPerPixel),
      back_(back),
      painter_(bold, geometry.size(), host.Ratio(), back)
{
}

// The reference holds until the cache is emptied, by a new text at the bound or by SetRatio, so
// use it before preparing another text.
const SurfaceImpl::Text& SurfaceImpl::Prepare(std::string_view text, int pixelSize)
{
    auto& ofSize = texts_[pixelSize];
    if (const auto found = ofSize.find(text); found != ofSize.end())
        return found->second;
    if (textCount_ >= kMostPreparedTexts) {
        // Empties the inner maps but keeps them, since ofSize refers to one of them and is filled
        // below. The bound counts texts of all sizes together: the 65th new text clears 64 and
        // leaves a count of 1.
        for (auto& [size, texts] : texts_)
            texts.clear();
        textCount_ = 0;
    }
    ++textCount_;
    return ofSize.emplace(std::string(text), painter_.Prepare(text, pixelSize)).first->second;
}

double SurfaceImpl::Print(const TextStyle& style, std::string_view text)
{
    const int pixelSize = PixelSize(style.points);
    const Text& prepared = Prepare(text, pixelSize);
    const TextMetrics& metrics = prepared.metrics;
    const PointF at{style.at.x / unitsPerPixel_, style.at.y / unitsPerPixel_};
    const RectF box{at.x, at.y, metrics.advance, metrics.height};
    const RectF ink{at.x + metrics.ink.x, at.y + metrics.ink.y, metrics.ink.w, metrics.ink.h};
    Drawing drawing{style.transparent ? RectF() : box, ink, std::string(text), pixelSize, at, {}, style.colour,
                    !style.transparent};
    Draw(std::move(drawing), box, &prepared);
    return metrics.height * unitsPerPixel_;
}

void SurfaceImpl::Line(PointF from, PointF to, Colour colour, bool box)
{
    Drawing drawing = LineDrawing(from, to, colour, box);
    const RectF reaches = drawing.reaches;
    Draw(std::move(drawing), reaches);
}

void SurfaceImpl::Draw(Drawing drawing, const RectF& changes, const Text* prepared)
{
    // The score and the cards' digits are printed again every tick, mostly unchanged.
    if (!grown_ && drawings_.Repeats(drawing))
        return;
    Paint(drawing, prepared);
    drawings_.Keep(std::move(drawing));
    grown_ = false;
    Changed(changes);
}

void SurfaceImpl::Paint(const Drawing& drawing, const Text* prepared)
{
    if (!drawing.text.empty()) {
        painter_.PrintText(prepared ? *prepared : Prepare(drawing.text, drawing.pixelSize), drawing.at, drawing.colour,
                          drawing.opaque, back_);
        return;
    }
    // Whole pixels with both corners included, so that at any ratio a 1-px line covers exactly the device
    // pixels of its logical pixel.
    const Rect area = drawing.reaches.Aligned();
    if (drawing.opaque) {
        // The black inside comes first, so the edges land on top of it. They lie within the area:
        // one at (2, 3) of 4 x 5 has its right edge in column 5 and its bottom edge in row 7.
        const std::array<FilledRect, 5> box{{{area, RGB(0, 0, 0)},
                                             {Rect{area.left(), area.top(), area.width(), 1}, drawing.colour},
                                             {Rect{area.left(), area.bottom(), area.width(), 1}, drawing.colour},
                                             {Rect{area.left(), area.top(), 1, area.height()}, drawing.colour},
                                             {Rect{area.right(), area.top(), 1, area.height()}, drawing.colour}}};
        painter_.Fill(box);
    } else if (area.width() == 1 || area.height() == 1) {
        const std::array<FilledRect, 1> line{{{area, drawing.colour}}};
        painter_.Fill(line);
    } else {
        painter_.DrawSlantedLine(drawing.at, drawing.to, drawing.colour);
    }
}

void SurfaceImpl::SetRatio(double ratio)
{
    if (ratio == painter_.Ratio())
        return;
    painter_.Renew(geometry_.size(), ratio, back_);
    // Must precede the replay, where Paint gets no prepared text and looks each one up here.
    texts_.clear();  // laid out at the old ratio
    textCount_ = 0;
    // Paint and not Draw, which would add to the log while it is being walked and could skip a
    // drawing as a repeat.
    for (const Drawing& drawing : drawings_.Drawings())
        Paint(drawing);
    PlaceCarried();
    Repaint(geometry_);
}

void SurfaceImpl::SetBackColor(Colour colour)
{
    back_ = colour;
    painter_.Clear(colour);
    // The fill wiped these drawings out; kept, they would come back at the next change of ratio,
    // and printing the same text again could pass for a repeat.
    drawings_.Clear();
    Changed(RectF{0, 0, static_cast<double>(geometry_.width()), static_cast<double>(geometry_.height())});
}

void SurfaceImpl::Carry(Rect at)
{
    carried_ = at;
    PlaceCarried();
}

void SurfaceImpl::PlaceCarried()
{
    // A button at (4, 6) on a surface at (100, 50) goes to (104, 56) in the window. It has to be
    // placed again whenever the surface moves, shows or hides.
    if (carried_)
        host_.PlaceButton(carried_->translated(geometry_.topLeft()), visible_);
}

void SurfaceImpl::Move(Point topLeft)
{
    Place(Rect{topLeft.x, topLeft.y, geometry_.width(), geometry_.height()});
}

void SurfaceImpl::Resize(Size size)
{
    painter_.Grow(size, back_);
    grown_ = true;  // what the last drawing left out at the old size may lie inside now
    Place(Rect{geometry_.x, geometry_.y, size.width, size.height});
}

void SurfaceImpl::Place(const Rect& geometry)
{
    Repaint(geometry_);  // what the surface leaves uncovered
    geometry_ = geometry;
    Repaint(geometry_);
    PlaceCarried();
}

void SurfaceImpl::SetVisible(bool visible)
{
    visible_ = visible;
    // Calls Repaint directly because Changed ignores a hidden surface, and hiding must repaint
    // what lay beneath.
    Repaint(geometry_);
    PlaceCarried();
}

void SurfaceImpl::Changed(const RectF& area)
{
    // A hidden surface still takes drawings into its image; SetVisible repaints the whole of it
    // later.
    if (visible_)
        Repaint(area.Aligned().translated(geometry_.topLeft()));
}

void SurfaceImpl::Repaint(const Rect& area)
{
    // Below a ratio of 1 a device pixel spans more than a logical one.
    const int spare = static_cast<int>(std::ceil(1 / std::min(1.0, painter_.Ratio())));
    host_.Invalidate(area.adjusted(-spare, -spare, spare, spare));
}

} // namespace window
