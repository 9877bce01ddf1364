/*
 * Keeps one surface's picture in a memory bitmap, together with the list of drawings that made it.
 * Print and Line each build a Drawing in logical pixels, paint it at once, keep it and mark its
 * area as changed. On a new scale the bitmap is made afresh and the kept drawings are painted
 * again in order, so the picture stays sharp instead of being stretched. Changed areas are
 * gathered in dirty_, a device-pixel rectangle owned outside the surface, and Draw later copies
 * the bitmap to the target. A child window may ride on the surface, following its place and
 * visibility.
 */
#include "surface_impl.h"

#include <algorithm>
#include <cmath>

#include "game_font.h"
#include "text.h"

namespace window {
namespace {

COLORREF ToColorRef(Colour colour)
{
    // The top byte of a COLORREF must be zero; the low byte is read as red.
    return static_cast<COLORREF>(colour & 0xFFFFFFU);
}

int Device(double logical, double scale)
{
    return static_cast<int>(std::lround(logical * scale));
}

// Large enough for the surface's device rectangle wherever its edges round to.
SurfaceImpl::Bitmap MakeBitmap(Size logical, double scale)
{
    // At least one pixel each way, as CreateDIBSection fails for an empty bitmap.
    const int width = std::max(1, static_cast<int>(std::ceil(logical.width * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(logical.height * scale)));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    return {handle, static_cast<std::uint32_t*>(bits), width, height};
}

} // namespace

// dirty is kept by reference and must outlive the surface. Nothing is marked for repaint here.
SurfaceImpl::SurfaceImpl(Rect& dirty, Rect geometry, double unitsPerPixel, bool bold, Colour back, double scale)
    : dirty_(dirty), geometry_(geometry), unitsPerPixel_(unitsPerPixel), bold_(bold), back_(back), scale_(scale)
{
    dc_ = CreateCompatibleDC(nullptr);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    NewImage(geometry.size());
}

SurfaceImpl::~SurfaceImpl()
{
    // The bitmap and the fonts are ours to free, the carried child window is not. The DC's first
    // bitmap goes back in so that ours is deselected and can be deleted.
    SelectObject(dc_, original_);
    DeleteObject(image_.handle);
    for (const auto& [size, font] : fonts_)
        DeleteObject(font);
    DeleteDC(dc_);
}

void SurfaceImpl::Install(const Bitmap& image)
{
    const HGDIOBJ previous = SelectObject(dc_, image.handle);
    // No handle means the first call, where previous is the bitmap the DC was created with.
    if (image_.handle)
        DeleteObject(image_.handle);
    else
        original_ = previous;
    image_ = image;
}

void SurfaceImpl::NewImage(Size logical)
{
    Install(MakeBitmap(logical, scale_));
    // The bitmap's size is rounded up, so a fill of the exact size could stop short: 33 at scale
    // 1.25 is 41.25, in a bitmap 42 wide. One logical pixel more reaches the last column and row,
    // and GDI clips the rest.
    Fill(Rect{0, 0, logical.width + 1, logical.height + 1}, back_);
}

HFONT SurfaceImpl::FontFor(int pixelSize)
{
    if (const auto found = fonts_.find(pixelSize); found != fonts_.end())
        return found->second;
    return fonts_.emplace(pixelSize, CreateGameFont(Device(pixelSize, scale_), bold_)).first->second;
}

// Converts and measures a string once per size and remembers it. The reference returned lasts
// until a later call empties the full cache or SetScale clears it, so use it before measuring
// anything else.
const SurfaceImpl::Measured& SurfaceImpl::Measure(const std::string& text, int pixelSize)
{
    constexpr std::size_t kMostMeasured = 64;
    auto& ofSize = measured_[pixelSize];
    if (const auto found = ofSize.find(text); found != ofSize.end())
        return found->second;
    if (measuredCount_ >= kMostMeasured) {
        // The inner maps are emptied but not removed, because ofSize still refers to one of them.
        for (auto& [size, texts] : measured_)
            texts.clear();
        measuredCount_ = 0;
    }
    SelectObject(dc_, FontFor(pixelSize));
    Measured measured{Wide(text), 0, 0};
    SIZE extent{};
    GetTextExtentPoint32W(dc_, measured.text.c_str(), static_cast<int>(measured.text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    measured.advance = extent.cx;
    measured.height = metrics.tmHeight;
    ++measuredCount_;
    return ofSize.emplace(text, std::move(measured)).first->second;
}

void SurfaceImpl::Fill(const Rect& logical, Colour colour)
{
    const Rect device = DeviceRect(logical, scale_);
    const RECT area{device.left(), device.top(), device.left() + device.width(), device.top() + device.height()};
    SetDCBrushColor(dc_, ToColorRef(colour));
    FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

double SurfaceImpl::Print(const TextStyle& style, std::string_view text)
{
    const int pixelSize = PixelSize(style.points);
    Drawing drawing{{}, {}, std::string(text), pixelSize, PointF{style.at.x / unitsPerPixel_, style.at.y / unitsPerPixel_},
                    {}, style.colour, !style.transparent};
    const Measured& measured = Measure(drawing.text, pixelSize);
    const double advance = measured.advance / scale_, height = measured.height / scale_;
    const RectF box{drawing.at.x, drawing.at.y, advance, height};
    drawing.covers = style.transparent ? RectF() : box;
    // Overhangs and accents may reach a little past the line box.
    drawing.reaches = RectF{box.x - 1, box.y - 1, box.w + 2, box.h + 2};
    // Handing over the measurement saves Paint a second lookup. It must come before Keep, which
    // the drawing is moved into.
    Paint(drawing, &measured);
    drawings_.Keep(std::move(drawing));
    Changed(box);
    return height * unitsPerPixel_;
}

void SurfaceImpl::Line(PointF from, PointF to, Colour colour, bool box)
{
    Drawing drawing = LineDrawing(from, to, colour, box);
    // Copied now, because the drawing is moved away before Changed needs it.
    const RectF reaches = drawing.reaches;
    Paint(drawing);
    drawings_.Keep(std::move(drawing));
    Changed(reaches);
}

// Paints one drawing into the bitmap without keeping it or marking anything, so it serves both new
// drawings and the replay in SetScale. The replay passes no measurement, and the text is measured
// again at the new scale.
void SurfaceImpl::Paint(const Drawing& drawing, const Measured* prepared)
{
    if (!drawing.text.empty()) {
        const Measured& measured = prepared ? *prepared : Measure(drawing.text, drawing.pixelSize);
        const int x = Device(drawing.at.x, scale_), y = Device(drawing.at.y, scale_);
        if (drawing.opaque) {
            const RECT area{x, y, x + measured.advance, y + measured.height};
            // The present background is also the one the text was printed on, since SetBackColor
            // forgets the older drawings.
            SetDCBrushColor(dc_, ToColorRef(back_));
            FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        }
        SelectObject(dc_, FontFor(drawing.pixelSize));
        SetTextColor(dc_, ToColorRef(drawing.colour));
        TextOutW(dc_, x, y, measured.text.c_str(), static_cast<int>(measured.text.size()));
        return;
    }
    // Whole pixels with both corners included, so that at any scale a 1-px line covers exactly the device
    // pixels of its logical pixel.
    const Rect area = drawing.reaches.Aligned();
    if (drawing.opaque) {
        // A box: its inside is filled with colour 0, then four strips one logical pixel thick are
        // laid over it as the frame.
        Fill(area, 0);
        Fill(Rect{area.left(), area.top(), area.width(), 1}, drawing.colour);
        Fill(Rect{area.left(), area.bottom(), area.width(), 1}, drawing.colour);
        Fill(Rect{area.left(), area.top(), 1, area.height()}, drawing.colour);
        Fill(Rect{area.right(), area.top(), 1, area.height()}, drawing.colour);
    } else if (area.width() == 1 || area.height() == 1) {
        Fill(area, drawing.colour);
    } else {
        // Only slanted lines need a pen; it is one logical pixel thick, but never under one device
        // pixel.
        HPEN pen = CreatePen(PS_SOLID, std::max(1, Device(1, scale_)), ToColorRef(drawing.colour));
        const HGDIOBJ previous = SelectObject(dc_, pen);
        // From centre to centre of the end pixels: 3 at scale 2 starts at 7.
        MoveToEx(dc_, Device(drawing.at.x + 0.5, scale_), Device(drawing.at.y + 0.5, scale_), nullptr);
        LineTo(dc_, Device(drawing.to.x + 0.5, scale_), Device(drawing.to.y + 0.5, scale_));
        SelectObject(dc_, previous);
        DeleteObject(pen);
    }
}

void SurfaceImpl::SetScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    // Fonts and measurements are in device pixels of the old scale, so both must go before
    // anything is painted again.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));  // no font of ours stays selected as they go
    for (const auto& [size, font] : fonts_)
        DeleteObject(font);
    fonts_.clear();
    measured_.clear();
    measuredCount_ = 0;
    NewImage(geometry_.size());
    // In the order they are kept, so that later drawings lie over earlier ones again.
    for (const Drawing& drawing : drawings_.Drawings())
        Paint(drawing);
    PlaceCarried();
    Repaint(geometry_);
}

void SurfaceImpl::SetBackColor(Colour colour)
{
    back_ = colour;
    Fill(Rect{0, 0, geometry_.width() + 1, geometry_.height() + 1}, colour);
    // The fill has wiped them from the picture; if they stayed in the list, the next change of
    // scale would bring them back.
    drawings_.Clear();
    Changed(RectF{0, 0, static_cast<double>(geometry_.width()), static_cast<double>(geometry_.height())});
}

// The child's place is relative to the surface's corner. It takes on the surface's visibility at
// once and is shown without being activated.
void SurfaceImpl::Carry(HWND child, Rect at)
{
    carried_ = child;
    carriedAt_ = at;
    PlaceCarried();
    ShowWindow(carried_, visible_ ? SW_SHOWNA : SW_HIDE);
}

void SurfaceImpl::PlaceCarried()
{
    if (!carried_)
        return;
    // From the surface's coordinates to the window's, then to device pixels: a child at x 10 on a
    // surface at x 50 stands at 60, or 90 at scale 1.5.
    const Rect device = DeviceRect(carriedAt_.translated(geometry_.topLeft()), scale_);
    SetWindowPos(carried_, nullptr, device.left(), device.top(), device.width(), device.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void SurfaceImpl::Move(Point topLeft)
{
    Place(Rect{topLeft.x, topLeft.y, geometry_.width(), geometry_.height()});
}

void SurfaceImpl::Resize(Size size)
{
    // The picture stays where it lies; what the surface gains shows the background.
    const Bitmap grown = MakeBitmap(size, scale_);
    const HDC temporary = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(temporary, grown.handle);
    const RECT all{0, 0, grown.width, grown.height};
    SetDCBrushColor(temporary, ToColorRef(back_));
    FillRect(temporary, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    // Copies only what both bitmaps have; a smaller size cuts the picture off at the right and
    // bottom.
    BitBlt(temporary, 0, 0, std::min(image_.width, grown.width), std::min(image_.height, grown.height), dc_, 0, 0,
           SRCCOPY);
    // Must leave the temporary DC first, as Install selects it into dc_ and a bitmap fits into one
    // DC at a time.
    SelectObject(temporary, previous);
    DeleteDC(temporary);
    Install(grown);
    Place(Rect{geometry_.x, geometry_.y, size.width, size.height});
}

void SurfaceImpl::Place(const Rect& geometry)
{
    Repaint(geometry_);  // what the surface leaves uncovered
    // Between the two repaints, so that both the old place and the new one are marked.
    geometry_ = geometry;
    Repaint(geometry_);
    PlaceCarried();
}

void SurfaceImpl::SetVisible(bool visible)
{
    visible_ = visible;
    // Marked when hiding too, so that what lay beneath gets painted.
    Repaint(geometry_);
    if (carried_)
        ShowWindow(carried_, visible ? SW_SHOWNA : SW_HIDE);
}

void SurfaceImpl::Draw(HDC target) const
{
    if (!visible_)
        return;
    const Rect device = DeviceRect(geometry_, scale_);
    // Copies every pixel, background included, so a surface hides whatever was drawn on the target
    // before it.
    BitBlt(target, device.left(), device.top(), device.width(), device.height(), dc_, 0, 0, SRCCOPY);
}

std::vector<std::uint32_t> SurfaceImpl::Pixels() const
{
    // Drawing calls GDI still holds in its batch must be carried out before the memory is read.
    GdiFlush();
    std::vector<std::uint32_t> pixels(image_.bits, image_.bits + static_cast<std::size_t>(image_.width) * image_.height);
    for (std::uint32_t& pixel : pixels)
        pixel &= 0xFFFFFFU;  // BGRA in memory is 0xAARRGGBB as a number
    return pixels;
}

void SurfaceImpl::Changed(const RectF& area)
{
    // Widened to whole pixels and moved from the surface's coordinates to the window's. A hidden
    // surface marks nothing here; SetVisible marks all of it when it is shown.
    if (visible_)
        Repaint(area.Aligned().translated(geometry_.topLeft()));
}

void SurfaceImpl::Repaint(const Rect& area)
{
    // A margin of one logical pixel on each side takes in overhanging glyphs and rounded edges: x
    // 10 with width 20 becomes x 9 with width 22.
    dirty_ = dirty_.united(DeviceRect(area.adjusted(-1, -1, 1, 1), scale_));
}

} // namespace window
