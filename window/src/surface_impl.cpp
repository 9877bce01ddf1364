#include "surface_impl.h"

#include <QPainter>

#include <cmath>

#include "fonts.h"

namespace window {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB32;
constexpr std::size_t kMostPreparedTexts = 64;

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

QRect DeviceRect(const QRect& logical, qreal ratio)
{
    const auto device = [ratio](int at) { return qRound(at * ratio); };
    return QRect(QPoint(device(logical.left()), device(logical.top())),
                 QPoint(device(logical.left() + logical.width()) - 1, device(logical.top() + logical.height()) - 1));
}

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

const SurfaceImpl::PreparedText& SurfaceImpl::Prepare(const QString& text, int pixelSize)
{
    auto& ofSize = prepared_[pixelSize];
    if (auto found = ofSize.find(text); found != ofSize.end())
        return found->second;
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
    ++preparedCount_;
    return ofSize.emplace(text, PreparedText{font, staticText, metrics.horizontalAdvance(text), metrics.height()})
        .first->second;
}

double SurfaceImpl::Print(const TextStyle& style, const QString& text)
{
    const PreparedText& prepared = Prepare(text, PixelSize(style.points));
    const QPointF at = style.at / unitsPerPixel_;
    const QRectF box(at, QSizeF(prepared.advance, prepared.height));

    QPainter painter(&image_);
    if (!style.transparent)
        painter.fillRect(box, back_);
    painter.setFont(prepared.font);
    painter.setPen(style.colour);
    painter.drawStaticText(at, prepared.text);
    Changed(box);
    return prepared.height * unitsPerPixel_;
}

void SurfaceImpl::Line(QPointF from, QPointF to, QColor colour, bool box)
{
    // Whole pixels with both corners included, so that at any device pixel ratio a 1-px line covers
    // exactly the device pixels of its logical pixel.
    const QRect area = QRect(from.toPoint(), to.toPoint()).normalized();
    QPainter painter(&image_);
    if (box) {
        painter.fillRect(area, Qt::black);
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), colour);
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), colour);
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), colour);
        painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), colour);
    } else if (area.width() == 1 || area.height() == 1) {
        painter.fillRect(area, colour);
    } else {
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(from + QPointF(0.5, 0.5), to + QPointF(0.5, 0.5));
    }
    Changed(area);
}

void SurfaceImpl::SetBackColor(QColor colour)
{
    back_ = colour;
    image_.fill(colour);
    Changed(QRectF(QPointF(0, 0), Geometry().size()));
}

void SurfaceImpl::Carry(QWidget& widget)
{
    carried_ = &widget;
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
    QPainter(&grown).drawImage(QPoint(0, 0), image_);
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
    const QRect target = DeviceRect(geometry_, image_.devicePixelRatio());
    devicePainter.drawImage(target, image_, QRect(QPoint(0, 0), target.size()));
}

void SurfaceImpl::Changed(const QRectF& area)
{
    if (Visible())
        Repaint(area.toAlignedRect().translated(geometry_.topLeft()));
}

void SurfaceImpl::Repaint(const QRect& area)
{
    host_.update(area.adjusted(-1, -1, 1, 1));
}

} // namespace window
