/*
 * Draws text, lines and boxes into an image that outlives each paint event and copies that image
 * to the host widget on demand. Print and Line both describe their work as a Drawing, paint it
 * into the image, keep it in a list and ask the host to update the area touched; Draw later puts
 * the image on the screen. The list exists so that a new device pixel ratio can be met by painting
 * everything again, in order. Positions are logical pixels until the painter or DeviceRect scales
 * them.
 */
#include "surface_impl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "fonts.h"

namespace window {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB32;
// The limit is on texts of all pixel sizes together.
constexpr std::size_t kMostPreparedTexts = 64;

// A painter on an image draws in its logical pixels: the toolkit scales only by ratios above 1.
void InLogicalPixels(QPainter& painter, qreal ratio)
{
    // At ratio 0.5 the painter still has scale 1, so it is scaled by 0.5; at 1.5 it already has
    // 1.5 and is left alone.
    const qreal applied = painter.deviceTransform().m11();
    if (applied != ratio)
        painter.scale(ratio / applied, ratio / applied);
}

// Large enough for the surface's device rectangle wherever its edges round to.
QImage BlankImage(QSize size, qreal ratio, QColor back)
{
    QImage image(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)),
                 kFormat);
    image.setDevicePixelRatio(ratio);
    image.fill(back);
    return image;
}

} // namespace

// Rounds the edges rather than the width, so that neighbours share an edge without gap or overlap.
// At ratio 1.5, a rectangle at 1 of width 1 fills device column 2, and its neighbour at 2 fills
// columns 3 to 4. The -1 is there because QRect's second corner is inclusive.
QRect DeviceRect(const QRect& logical, qreal ratio)
{
    const auto device = [ratio](int at) { return qRound(at * ratio); };
    return QRect(QPoint(device(logical.left()), device(logical.top())),
                 QPoint(device(logical.left() + logical.width()) - 1, device(logical.top() + logical.height()) - 1));
}

// Red is in the lowest byte: 0x0000FF is pure red.
QColor ToQColor(Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

SurfaceImpl::SurfaceImpl(QWidget& host, QRect geometry, double unitsPerPixel, QFont font, QColor back)
    : host_(host),
      geometry_(geometry),
      image_(BlankImage(geometry.size(), host.devicePixelRatioF(), back)),
      unitsPerPixel_(unitsPerPixel),
      font_(std::move(font)),
      back_(back)
{
}

// The reference returned points into the cache and holds only until a later call empties it.
const SurfaceImpl::PreparedText& SurfaceImpl::Prepare(const QString& text, int pixelSize)
{
    auto& ofSize = prepared_[pixelSize];
    if (auto found = ofSize.find(text); found != ofSize.end())
        return found->second;
    if (preparedCount_ >= kMostPreparedTexts) {
        // Only the inner maps are emptied; erasing the outer entries would leave ofSize dangling
        // for the emplace below.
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
    // The bounding rectangle is relative to the baseline, so the ascent moves it down to match a
    // box that starts at the top of the line. Glyphs may reach beyond their advance, hence the
    // union.
    const QRectF ink = box.united(metrics.boundingRect(text).translated(0, metrics.ascent()));
    ++preparedCount_;
    return ofSize.emplace(text, PreparedText{font, staticText, box.width(), box.height(), ink}).first->second;
}

double SurfaceImpl::Print(const TextStyle& style, const QString& text)
{
    const int pixelSize = PixelSize(style.points);
    const PreparedText& prepared = Prepare(text, pixelSize);
    // From the surface's unit to logical pixels: at 15 units per pixel, 300 becomes 20. The height
    // goes back the other way on return.
    const QPointF at = style.at / unitsPerPixel_;
    const QRectF box(at, QSizeF(prepared.advance, prepared.height));
    // Transparent text has an empty covers rectangle, as it hides nothing beneath it.
    Drawing drawing{style.transparent ? QRectF() : box, prepared.ink.translated(at), text, pixelSize, at, {},
                    style.colour, !style.transparent};
    Paint(drawing, &prepared);
    Keep(std::move(drawing));
    Changed(box);
    return prepared.height * unitsPerPixel_;
}

void SurfaceImpl::Line(QPointF from, QPointF to, QColor colour, bool box)
{
    // Both end points belong to the area: (2,3) to (6,3) is 5 pixels wide and 1 high.
    const QRect area = QRect(from.toPoint(), to.toPoint()).normalized();
    Drawing drawing{box ? QRectF(area) : QRectF(), area, {}, 0, from, to, colour, box};
    Paint(drawing);
    Keep(std::move(drawing));
    Changed(area);
}

void SurfaceImpl::Paint(const Drawing& drawing, const PreparedText* prepared)
{
    QPainter painter(&image_);
    InLogicalPixels(painter, image_.devicePixelRatio());
    if (!drawing.text.isEmpty()) {
        // Print hands over the layout it has just looked up; a replay from SetRatio has none and
        // looks it up here.
        const PreparedText& text = prepared ? *prepared : Prepare(drawing.text, drawing.pixelSize);
        if (drawing.opaque)
            painter.fillRect(QRectF(drawing.at, QSizeF(text.advance, text.height)), back_);
        painter.setFont(text.font);
        painter.setPen(drawing.colour);
        painter.drawStaticText(drawing.at, text.text);
        return;
    }
    // Whole pixels with both corners included, so that at any device pixel ratio a 1-px line covers
    // exactly the device pixels of its logical pixel.
    const QRect area = drawing.reaches.toRect();
    // For a drawing without text, opaque means a box: a black inside, then four edges one logical
    // pixel thick.
    if (drawing.opaque) {
        painter.fillRect(area, Qt::black);
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), drawing.colour);
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), drawing.colour);
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), drawing.colour);
        painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), drawing.colour);
    } else if (area.width() == 1 || area.height() == 1) {
        painter.fillRect(area, drawing.colour);
    } else {
        painter.setPen(QPen(drawing.colour, 1, Qt::SolidLine, Qt::SquareCap));
        // Uses the original end points, since the normalized area no longer tells which way the
        // line slopes. The half pixel aims at pixel centres: (2,3) becomes (2.5,3.5).
        painter.drawLine(drawing.at + QPointF(0.5, 0.5), drawing.to + QPointF(0.5, 0.5));
    }
}

void SurfaceImpl::Keep(Drawing drawing)
{
    // Opaque drawings hide what they cover wholly, and the same one again hides itself (the score, a
    // card's digit reprinted every tick).
    if (drawing.opaque)
        std::erase_if(drawings_, [&](const Drawing& kept) {
            // Compares with everything the older drawing reaches, so one that sticks out stays. A
            // text whose ink overhangs its own box fails this test against itself, which is why
            // equality is tested as well.
            return drawing.covers.contains(kept.reaches) ||
                   (kept.opaque && kept.at == drawing.at && kept.pixelSize == drawing.pixelSize &&
                    kept.colour == drawing.colour && kept.text == drawing.text && kept.to == drawing.to);
        });
    // Order matters: a replay paints from oldest to newest, so later drawings must stay last.
    drawings_.push_back(std::move(drawing));
}

void SurfaceImpl::SetRatio(qreal ratio)
{

    if (ratio == image_.devicePixelRatio())
        return;
    // Painting the drawings anew, instead of scaling the old image, lays text and lines out on the
    // new device pixels.
    image_ = BlankImage(geometry_.size(), ratio, back_);
    for (const Drawing& drawing : drawings_)
        Paint(drawing);
    Repaint(geometry_);
}

void SurfaceImpl::SetBackColor(QColor colour)
{
    back_ = colour;
    image_.fill(colour);
    // The fill has erased these drawings; kept, they would come back at the next change of ratio.
    drawings_.clear();
    Changed(QRectF(QPointF(0, 0), Geometry().size()));
}

void SurfaceImpl::Carry(QWidget& widget)
{
    carried_ = &widget;
    // The widget's position at this moment is taken as its offset within the surface: (5,5) on a
    // surface at (100,50) moves to (105,55). Carrying the same widget again would take the moved
    // position as the offset.
    carriedAt_ = widget.pos();
    carried_->move(geometry_.topLeft() + carriedAt_);
    carried_->setVisible(visible_);
}

void SurfaceImpl::Move(QPoint topLeft)
{
    Place(QRect(topLeft, Geometry().size()));
}

void SurfaceImpl::Resize(QSize size)
{
    QImage grown = BlankImage(size, image_.devicePixelRatio(), back_);
    QPainter painter(&grown);
    InLogicalPixels(painter, grown.devicePixelRatio());
    painter.drawImage(QPoint(0, 0), image_);
    // The painter must let go of the image before it is moved from.
    painter.end();
    image_ = std::move(grown);
    Place(QRect(Geometry().topLeft(), size));
}

void SurfaceImpl::Place(const QRect& geometry)
{
    Repaint(geometry_);  // what the surface leaves uncovered
    geometry_ = geometry;
    Repaint(geometry_);
    if (carried_)
        carried_->move(geometry_.topLeft() + carriedAt_);
}

void SurfaceImpl::SetVisible(bool visible)
{
    visible_ = visible;
    // Calls Repaint directly, because Changed does nothing on a hidden surface and the host would
    // keep showing the old picture.
    Repaint(geometry_);
    if (carried_)
        carried_->setVisible(visible);
}

bool SurfaceImpl::Visible() const
{
    return visible_;
}

void SurfaceImpl::Draw(QPainter& devicePainter) const
{
    if (!Visible())
        return;
    // Expects a painter that works in device pixels. Source and target have the same size, so
    // pixels are copied one to one, without smoothing.
    const QRect target = DeviceRect(geometry_, image_.devicePixelRatio());
    devicePainter.drawImage(target, image_, QRect(QPoint(0, 0), target.size()));
}

// Drawing on a hidden surface still reaches the image; only the update is skipped, and SetVisible
// asks for it later.
void SurfaceImpl::Changed(const QRectF& area)
{
    if (Visible())
        Repaint(area.toAlignedRect().translated(geometry_.topLeft()));
}

void SurfaceImpl::Repaint(const QRect& area)
{
    // Below a ratio of 1 a device pixel spans more than a logical one.
    const int spare = static_cast<int>(std::ceil(1 / std::min<qreal>(1, image_.devicePixelRatio())));
    host_.update(area.adjusted(-spare, -spare, spare, spare));
}

} // namespace window
