/*
 * Keeps a surface's picture in an image sized in device pixels but drawn on in logical ones, and
 * copies it to the window on request. Text goes through Prepare once and can then be printed
 * repeatedly from the result. Drawing accumulates in the image until Clear or Renew wipes it,
 * while Grow carries it over into a larger one.
 */
#include "painter.h"

#include <QFontMetricsF>

#include <cmath>

#include "game_font.h"
#include "layout.h"

namespace window {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB32;

// A painter on an image draws in its logical pixels: the toolkit scales only by ratios above 1.
void InLogicalPixels(QPainter& painter, qreal ratio)
{
    // At a ratio of 1.5 the toolkit has already applied 1.5 and nothing is added; at 0.75 it has
    // applied 1, so 0.75 is scaled in here.
    const qreal applied = painter.deviceTransform().m11();
    if (applied != ratio)
        painter.scale(ratio / applied, ratio / applied);
}

// Large enough for the surface's device rectangle wherever its edges round to.
QImage BlankImage(Size size, qreal ratio, Colour back)
{
    // Rounded up: 101 logical pixels at 1.25 make 126.25, so the image is 127 wide.
    QImage image(static_cast<int>(std::ceil(size.width * ratio)), static_cast<int>(std::ceil(size.height * ratio)),
                 kFormat);
    image.setDevicePixelRatio(ratio);
    image.fill(ToQColor(back));
    return image;
}

} // namespace

QColor ToQColor(Colour colour)
{
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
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

Painter::Painter(bool bold, Size size, double ratio, Colour back)
    : font_(GameFont(layout::kFormPoints, bold)), image_(BlankImage(size, ratio, back))
{
}

Painter::Text Painter::Prepare(std::string_view utf8, int pixelSize) const
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QFont font = font_;
    font.setPixelSize(pixelSize);
    QStaticText staticText(text);
    // Without this, text that looks like markup would be laid out as rich text.
    staticText.setTextFormat(Qt::PlainText);
    staticText.setPerformanceHint(QStaticText::AggressiveCaching);
    staticText.prepare(QTransform(), font);
    const QFontMetricsF metrics(font);
    const QRectF box(0, 0, metrics.horizontalAdvance(text), metrics.height());
    // The metrics measure from the baseline, the line box from its top: with an ascent of 12, a
    // glyph reaching 14 above the baseline starts at -2. The union keeps such overhang in the ink.
    const QRectF ink = box.united(metrics.boundingRect(text).translated(0, metrics.ascent()));
    return Text{{box.width(), box.height(), RectF{ink.x(), ink.y(), ink.width(), ink.height()}}, font, staticText};
}

void Painter::PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back)
{
    QPainter painter(&image_);
    InLogicalPixels(painter, image_.devicePixelRatio());
    const QPointF topLeft(at.x, at.y);
    // Only the line box is filled, so ink overhanging it lands on whatever was there before.
    if (opaque)
        painter.fillRect(QRectF(topLeft, QSizeF(text.metrics.advance, text.metrics.height)), ToQColor(back));
    painter.setFont(text.font);
    painter.setPen(ToQColor(colour));
    painter.drawStaticText(topLeft, text.text);
}

// In device pixels, each rectangle where the common geometry puts it: below a ratio of 1 the toolkit's own
// rounding would let a one-pixel line cover no device pixel at all.
void Painter::Fill(std::span<const FilledRect> rects)
{
    QPainter painter(&image_);
    // Asking for a ratio of 1 cancels the toolkit's own scaling, since DeviceRect has already
    // applied the ratio.
    InLogicalPixels(painter, 1);
    const qreal ratio = image_.devicePixelRatio();
    for (const FilledRect& rect : rects)
        painter.fillRect(ToQRect(DeviceRect(rect.area, ratio)), ToQColor(rect.colour));
}

void Painter::DrawSlantedLine(PointF from, PointF to, Colour colour)
{
    QPainter painter(&image_);
    InLogicalPixels(painter, image_.devicePixelRatio());
    painter.setPen(QPen(ToQColor(colour), 1, Qt::SolidLine, Qt::SquareCap));
    // The half pixel centres the pen on the pixels: a horizontal line at y 5 runs along 5.5 and
    // covers 5 to 6. The square caps extend it by half a pixel, so both end pixels are filled.
    painter.drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
}

void Painter::Clear(Colour colour)
{
    image_.fill(ToQColor(colour));
}

void Painter::Renew(Size size, double ratio, Colour back)
{
    image_ = BlankImage(size, ratio, back);
}

void Painter::Grow(Size size, Colour back)
{
    QImage grown = BlankImage(size, image_.devicePixelRatio(), back);
    QPainter painter(&grown);
    InLogicalPixels(painter, grown.devicePixelRatio());
    painter.drawImage(QPoint(0, 0), image_);
    // The painter must let go of the image before it is moved from.
    painter.end();
    image_ = std::move(grown);
}

void Painter::Present(QPainter& devicePainter, const Rect& device) const
{
    const QRect target = ToQRect(device);
    // The source is cropped to the target's size, never scaled: if 126 of 127 columns are due, the
    // last is left out.
    devicePainter.drawImage(target, image_, QRect(QPoint(0, 0), target.size()));
}

} // namespace window
