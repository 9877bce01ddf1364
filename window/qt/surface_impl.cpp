/*
 * Keeps a surface's picture in two forms: an image in device pixels, and the list of drawings it
 * was made from, which lets the image be built again when the ratio changes. Print and Line take
 * the same path: make a Drawing, paint it into the image, keep it in the list, then mark the
 * changed area on the host widget. Draw later copies the image to the window. Prepared texts are
 * cached by pixel size and string, so that printing or replaying a known text needs no new layout.
 */
#include "surface_impl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "game_font.h"

namespace window {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB32;
// Counted over all pixel sizes together.
constexpr std::size_t kMostPreparedTexts = 64;

// A painter on an image draws in its logical pixels: the toolkit scales only by ratios above 1.
void InLogicalPixels(QPainter& painter, qreal ratio)
{
    // At 0.8 the toolkit's own scale is 1, so the painter is scaled by 0.8; at 2 it is already 2
    // and stays.
    const qreal applied = painter.deviceTransform().m11();
    if (applied != ratio)
        painter.scale(ratio / applied, ratio / applied);
}

// Large enough for the surface's device rectangle wherever its edges round to.
QImage BlankImage(Size size, qreal ratio, Colour back)
{
    // Each side rounds up, so 33 logical pixels at 1.5 get 50 device pixels, not 49.
    QImage image(static_cast<int>(std::ceil(size.width * ratio)), static_cast<int>(std::ceil(size.height * ratio)),
                 kFormat);
    image.setDevicePixelRatio(ratio);
    image.fill(ToQColor(back));
    return image;
}

QPointF ToQPointF(PointF point)
{
    return QPointF(point.x, point.y);
}

RectF FromQRectF(const QRectF& rect)
{
    return RectF{rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

QColor ToQColor(Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QRect ToQRect(const Rect& rect)
{
    return QRect(rect.x, rect.y, rect.w, rect.h);
}

Rect FromQRect(const QRect& rect)
{
    return Rect{rect.x(), rect.y(), rect.width(), rect.height()};
}

SurfaceImpl::SurfaceImpl(QWidget& host, Rect geometry, double unitsPerPixel, QFont font, Colour back)
    : host_(host),
      geometry_(geometry),
      image_(BlankImage(geometry.size(), host.devicePixelRatioF(), back)),
      unitsPerPixel_(unitsPerPixel),
      font_(std::move(font)),
      back_(back)
{
}

// A later call may empty the cache, so use the reference before preparing another text.
const SurfaceImpl::PreparedText& SurfaceImpl::Prepare(const QString& text, int pixelSize)
{
    auto& ofSize = prepared_[pixelSize];
    if (auto found = ofSize.find(text); found != ofSize.end())
        return found->second;
    // The 65th text empties the whole cache and becomes its first entry. Only the inner maps are
    // cleared: ofSize refers to one of them and is still used below, so the outer entries must
    // stay.
    if (preparedCount_ >= kMostPreparedTexts) {
        for (auto& [size, texts] : prepared_)
            texts.clear();
        preparedCount_ = 0;
    }

    QFont font = font_;
    font.setPixelSize(pixelSize);
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    staticText.setPerformanceHint(QStaticText::AggressiveCaching);
    staticText.prepare(QTransform(), font);
    const QFontMetricsF metrics(font);
    const QRectF box(0, 0, metrics.horizontalAdvance(text), metrics.height());
    // Moved from the baseline to the top of the box, then joined with it, so the ink rectangle
    // holds the box and whatever reaches beyond it.
    const QRectF ink = box.united(metrics.boundingRect(text).translated(0, metrics.ascent()));
    ++preparedCount_;
    return ofSize.emplace(text, PreparedText{font, staticText, box.width(), box.height(), ink}).first->second;
}

double SurfaceImpl::Print(const TextStyle& style, std::string_view text)
{
    const int pixelSize = PixelSize(style.points);
    const PreparedText& prepared =
        Prepare(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), pixelSize);
    // The style's position is in the caller's units: with 15 units to a pixel, 300 becomes 20, and
    // a text 16 pixels high is returned as 240.
    const PointF at{style.at.x / unitsPerPixel_, style.at.y / unitsPerPixel_};
    const RectF box{at.x, at.y, prepared.advance, prepared.height};
    // An opaque text fills its box; a transparent one gives an empty rectangle instead, since what
    // lies under it still shows.
    Drawing drawing{style.transparent ? RectF() : box, FromQRectF(prepared.ink.translated(ToQPointF(at))),
                    std::string(text), pixelSize, at, {}, style.colour, !style.transparent};
    Paint(drawing, &prepared);
    // Painting comes first, because the drawing is moved away here.
    drawings_.Keep(std::move(drawing));
    Changed(box);
    return prepared.height * unitsPerPixel_;
}

void SurfaceImpl::Line(PointF from, PointF to, Colour colour, bool box)
{
    Drawing drawing = LineDrawing(from, to, colour, box);
    // Copied before the move below, as the area is needed afterwards.
    const RectF reaches = drawing.reaches;
    Paint(drawing);
    drawings_.Keep(std::move(drawing));
    Changed(reaches);
}

// Serves both new drawings and the replay in SetRatio, so it must not add to the list. A drawing
// with text is printed; the others are a filled box, a straight line or a slanted one.
void SurfaceImpl::Paint(const Drawing& drawing, const PreparedText* prepared)
{
    QPainter painter(&image_);
    InLogicalPixels(painter, image_.devicePixelRatio());
    const QColor colour = ToQColor(drawing.colour);
    const QPointF at = ToQPointF(drawing.at);
    if (!drawing.text.empty()) {
        // In a replay nothing is handed over, and the text is found or prepared again at the pixel
        // size kept with it.
        const PreparedText& text =
            prepared ? *prepared
                     : Prepare(QString::fromUtf8(drawing.text.data(), static_cast<qsizetype>(drawing.text.size())),
                               drawing.pixelSize);
        // The drawing does not hold its back colour. The current one is right in a replay too,
        // because SetBackColor empties the list.
        if (drawing.opaque)
            painter.fillRect(QRectF(at, QSizeF(text.advance, text.height)), ToQColor(back_));
        painter.setFont(text.font);
        painter.setPen(colour);
        painter.drawStaticText(at, text.text);
        return;
    }
    // Whole pixels with both corners included, so that at any device pixel ratio a 1-px line covers
    // exactly the device pixels of its logical pixel.
    const QRect area = ToQRect(drawing.reaches.Aligned());
    // Without text, opaque means a box: black inside, with a one-pixel frame drawn over its edge.
    if (drawing.opaque) {
        painter.fillRect(area, Qt::black);
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), colour);
        // QRect's bottom is the last row inside: top 10 and height 5 give row 14.
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), colour);
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), colour);
        painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), colour);
    } else if (area.width() == 1 || area.height() == 1) {
        painter.fillRect(area, colour);
    } else {
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(at + QPointF(0.5, 0.5), ToQPointF(drawing.to) + QPointF(0.5, 0.5));
    }
}

void SurfaceImpl::SetRatio(qreal ratio)
{
    if (ratio == image_.devicePixelRatio())
        return;
    image_ = BlankImage(geometry_.size(), ratio, back_);
    // In the order of the list, so that later drawings cover earlier ones again.
    for (const Drawing& drawing : drawings_.Drawings())
        Paint(drawing);
    Repaint(geometry_);
}

void SurfaceImpl::SetBackColor(Colour colour)
{
    back_ = colour;
    image_.fill(ToQColor(colour));
    // The fill has wiped every drawing from the image, so a replay must not bring them back.
    drawings_.Clear();
    Changed(RectF{0, 0, static_cast<double>(geometry_.width()), static_cast<double>(geometry_.height())});
}

void SurfaceImpl::Carry(QWidget& widget)
{
    carried_ = &widget;
    // The widget's position is taken as its offset in the surface: at (10, 5) on a surface at
    // (100, 40) it moves to (110, 45). Call this while the position still has that meaning.
    carriedAt_ = widget.pos();
    carried_->move(ToQRect(geometry_).topLeft() + carriedAt_);
    carried_->setVisible(visible_);
}

void SurfaceImpl::Move(Point topLeft)
{
    Place(Rect{topLeft.x, topLeft.y, geometry_.width(), geometry_.height()});
}

void SurfaceImpl::Resize(Size size)
{
    // The added area gets the back colour; a smaller size cuts the picture off at the right and
    // bottom.
    QImage grown = BlankImage(size, image_.devicePixelRatio(), back_);
    QPainter painter(&grown);
    InLogicalPixels(painter, grown.devicePixelRatio());
    painter.drawImage(QPoint(0, 0), image_);
    // Finished before the image it paints on is moved.
    painter.end();
    image_ = std::move(grown);
    Place(Rect{geometry_.x, geometry_.y, size.width, size.height});
}

void SurfaceImpl::Place(const Rect& geometry)
{
    Repaint(geometry_);  // what the surface leaves uncovered
    geometry_ = geometry;
    Repaint(geometry_);
    if (carried_)
        carried_->move(ToQRect(geometry_).topLeft() + carriedAt_);
}

void SurfaceImpl::SetVisible(bool visible)
{
    visible_ = visible;
    // Not through Changed, which skips a hidden surface: one just hidden would then stay on the
    // screen.
    Repaint(geometry_);
    if (carried_)
        carried_->setVisible(visible);
}

void SurfaceImpl::Draw(QPainter& devicePainter) const
{
    if (!Visible())
        return;
    // The edges are rounded to device pixels, and the source takes the target's size, so the
    // picture is copied unscaled.
    const QRect target = ToQRect(DeviceRect(geometry_, image_.devicePixelRatio()));
    devicePainter.drawImage(target, image_, QRect(QPoint(0, 0), target.size()));
}

void SurfaceImpl::Changed(const RectF& area)
{
    // A hidden surface still takes drawings into its image; SetVisible marks the whole of it once
    // it is shown.
    if (Visible())
        Repaint(area.Aligned().translated(geometry_.topLeft()));
}

void SurfaceImpl::Repaint(const Rect& area)
{
    // Below a ratio of 1 a device pixel spans more than a logical one.
    const int spare = static_cast<int>(std::ceil(1 / std::min<qreal>(1, image_.devicePixelRatio())));
    // The margin is 1 logical pixel at ratios of 1 and above. At 0.8 a device pixel spans 1.25
    // logical ones, so the margin is 2.
    host_.update(ToQRect(area.adjusted(-spare, -spare, spare, spare)));
}

} // namespace window
