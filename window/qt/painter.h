#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStaticText>

#include <span>
#include <string_view>

#include "backend.h"

namespace window {

QColor ToQColor(Colour colour);
QRect ToQRect(const Rect& rect);
Rect FromQRect(const QRect& rect);

// One surface's image on Qt: a QImage at the device pixel ratio, drawn on in logical pixels.
class Painter {
public:
    struct Text {
        TextMetrics metrics;
        QFont font;
        QStaticText text;
    };

    Painter(bool bold, Size size, double ratio, Colour back);

    Text Prepare(std::string_view text, int pixelSize) const;
    void PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back);
    void Fill(std::span<const FilledRect> rects);
    void DrawSlantedLine(PointF from, PointF to, Colour colour);
    void Clear(Colour colour);
    void Renew(Size size, double ratio, Colour back);
    void Grow(Size size, Colour back);
    double Ratio() const { return image_.devicePixelRatio(); }

    // Draws the image at its device rectangle; the painter works in device pixels.
    void Present(QPainter& devicePainter, const Rect& device) const;
    const QImage& Picture() const { return image_; }

private:
    QFont font_;
    QImage image_;
};

} // namespace window
