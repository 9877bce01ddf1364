#include "surface_impl.h"

#include <QPainter>

#include "fonts.h"
#include "window/form.h"

namespace window {
namespace {

constexpr QImage::Format kFormat = QImage::Format_RGB32;
constexpr std::size_t kMostPreparedTexts = 64;

QImage BlankImage(QSize size, qreal ratio, QColor back)
{
    QImage image(size * ratio, kFormat);
    image.setDevicePixelRatio(ratio);
    image.fill(back);
    return image;
}

} // namespace

QColor ToQColor(Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

SurfaceImpl::SurfaceImpl(QWidget& widget, QSize size, double unitsPerPixel, QFont font, QColor back)
    : widget_(widget),
      image_(BlankImage(size, widget.devicePixelRatioF(), back)),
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

double SurfaceImpl::Print(const Surface& state, const QString& text)
{
    const int pixelSize = PixelSize(state.FontSize);
    const PreparedText& prepared = Prepare(text, pixelSize);
    const QPointF at(state.CurrentX / unitsPerPixel_, state.CurrentY / unitsPerPixel_);
    const QRectF box(at, QSizeF(prepared.advance, prepared.height));

    QPainter painter(&image_);
    if (!state.FontTransparent)
        painter.fillRect(box, back_);
    painter.setFont(prepared.font);
    painter.setPen(ToQColor(state.ForeColor));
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
    widget_.update();
}

void SurfaceImpl::Resize(QSize size)
{
    QImage grown = BlankImage(size, image_.devicePixelRatio(), back_);
    QPainter(&grown).drawImage(QPoint(0, 0), image_);
    image_ = std::move(grown);
}

void SurfaceImpl::Paint(QWidget& widget, const QRect& exposed) const
{
    QPainter painter(&widget);
    painter.drawImage(exposed, image_, QRectF(QPointF(exposed.topLeft()) * image_.devicePixelRatio(),
                                              QSizeF(exposed.size()) * image_.devicePixelRatio()));
}

void SurfaceImpl::Changed(const QRectF& area)
{
    widget_.update(area.toAlignedRect());
}

} // namespace window
