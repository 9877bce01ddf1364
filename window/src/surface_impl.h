#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <unordered_map>

#include "window/values.h"

namespace window {

class Surface;

QColor ToQColor(Colour colour);

// The persistent image behind one widget, at the screen's device pixel ratio.
class SurfaceImpl {
public:
    // unitsPerPixel: 1 for a surface that measures in pixels, 15 for one that measures in twips.
    SurfaceImpl(QWidget& widget, QSize size, double unitsPerPixel, QFont font, QColor back);

    // Returns the height of one line of the font, in the surface's own unit.
    double Print(const Surface& state, const QString& text);
    void Line(QPointF from, QPointF to, QColor colour, bool box);
    void SetBackColor(QColor colour);
    void Resize(QSize size);
    void Paint(QWidget& widget, const QRect& exposed) const;

    QWidget& Widget() const { return widget_; }
    QColor BackColor() const { return back_; }
    const QImage& Image() const { return image_; }

private:
    struct PreparedText {
        QFont font;
        QStaticText text;
        qreal advance;
        qreal height;
    };
    const PreparedText& Prepare(const QString& text, int pixelSize);
    void Changed(const QRectF& area);

    QWidget& widget_;
    QImage image_;
    double unitsPerPixel_;
    QFont font_;
    QColor back_;
    // Text laid out once and drawn many times: the score line and the digits recur every tick.
    // Keyed by pixel size, then text, so that a lookup builds no key.
    std::unordered_map<int, std::unordered_map<QString, PreparedText>> prepared_;
    std::size_t preparedCount_ = 0;
};

} // namespace window
