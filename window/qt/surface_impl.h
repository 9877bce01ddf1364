#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <string_view>
#include <unordered_map>

#include "backend.h"
#include "drawing_log.h"
#include "window/geometry.h"

namespace window {

QColor ToQColor(Colour colour);
QRect ToQRect(const Rect& rect);
Rect FromQRect(const QRect& rect);

// The persistent image of one surface, at the host's device pixel ratio, and where it shows.
// Where drawing is done: every surface (Form1, title, the cards) is painted by one widget, the window,
// from its image at its geometry, in device pixels. No surface is a widget of its own: a child widget's
// edges are rounded to device pixels apart from its parent's, which at fractional ratios leaves seams
// between cards and trails where they were. A real widget lying on a surface (title's button) is
// carried: placed with it and shown with it.
class SurfaceImpl {
public:
    // unitsPerPixel: 1 for a surface that measures in pixels, 15 for one that measures in twips.
    // geometry: in the host's logical pixels.
    SurfaceImpl(QWidget& host, Rect geometry, double unitsPerPixel, QFont font, Colour back);

    // A widget lying on this surface at a place of its own: moved and shown with the surface.
    void Carry(QWidget& widget);

    // Returns the height of one line of the font, in the surface's own unit.
    double Print(const TextStyle& style, std::string_view text);
    void Line(PointF from, PointF to, Colour colour, bool box);
    void SetBackColor(Colour colour);
    void Move(Point topLeft);
    void Resize(Size size);
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    // Draws the image at its device rectangle; the painter works in device pixels.
    void Draw(QPainter& devicePainter) const;
    // The window moved to a screen of another scale: the image is drawn again at its ratio, as a fresh
    // start there would draw it.
    void SetRatio(qreal ratio);

    Rect Geometry() const { return geometry_; }
    Colour BackColor() const { return back_; }
    const QImage& Image() const { return image_; }

private:
    struct PreparedText {
        QFont font;
        QStaticText text;
        qreal advance;
        qreal height;
        QRectF ink;  // every pixel the text may touch, from its line box's top-left
    };
    const PreparedText& Prepare(const QString& text, int pixelSize);
    // prepared: the text's layout where the caller has it already (the tick's prints).
    void Paint(const Drawing& drawing, const PreparedText* prepared = nullptr);
    void Changed(const RectF& area);
    void Place(const Rect& geometry);
    // Marks an area of the host, in logical pixels, for repainting with a device pixel to spare, which
    // covers whatever device pixel the rounding of its edges may add.
    void Repaint(const Rect& area);

    QWidget& host_;
    Rect geometry_;
    bool visible_ = true;
    QWidget* carried_ = nullptr;
    QPoint carriedAt_;  // on the surface
    QImage image_;
    double unitsPerPixel_;
    QFont font_;
    Colour back_;
    // Text laid out once and drawn many times: the score line and the digits recur every tick.
    // Keyed by pixel size, then text, so that a lookup builds no key.
    std::unordered_map<int, std::unordered_map<QString, PreparedText>> prepared_;
    std::size_t preparedCount_ = 0;
    DrawingLog drawings_;  // since the image was last filled with its background
};

} // namespace window
