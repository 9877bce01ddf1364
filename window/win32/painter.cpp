/*
 * Keeps one surface's picture in an off-screen 32-bit bitmap and draws text, rectangles and lines
 * into it with GDI. Callers give logical coordinates, which are scaled and rounded to device
 * pixels here; Present then copies the finished pixels to the window unscaled. The bitmap stays
 * selected into dc_ for the painter's life, and Install is the one place that swaps it. Fonts are
 * cached for the present scale, so Renew drops them when the scale changes.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>

#include "game_font.h"
#include "text.h"

namespace window {
namespace {

COLORREF ToColorRef(Colour colour)
{
    // GDI reads the lowest byte as red and wants the top byte zero: 0xFF0000FF becomes 0x0000FF,
    // pure red.
    return static_cast<COLORREF>(colour & 0xFFFFFFU);
}

int Device(double logical, double scale)
{
    return static_cast<int>(std::lround(logical * scale));
}

void FillDevice(HDC dc, const RECT& area, Colour colour)
{
    SetDCBrushColor(dc, ToColorRef(colour));
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace

// Large enough for the surface's device rectangle wherever its edges round to.
Painter::Bitmap Painter::MakeBitmap(Size logical, double scale)
{
    // Rounded up, so 205 at scale 1.25 is 256.25 and gets 257 columns. An empty surface still gets
    // one pixel, since a bitmap of no width cannot be made.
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
    // The pixel memory belongs to the bitmap handle and goes when the handle is deleted.
    return {handle, static_cast<std::uint32_t*>(bits), width, height};
}

Painter::Painter(bool bold, Size size, double scale, Colour back) : bold_(bold), scale_(scale)
{
    dc_ = CreateCompatibleDC(nullptr);
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    Renew(size, scale, back);
}

Painter::~Painter()
{
    // Putting the context's first bitmap back frees ours for deletion; the context itself goes
    // last, as DropFonts still selects into it.
    SelectObject(dc_, original_);
    DeleteObject(image_.handle);
    DropFonts();
    DeleteDC(dc_);
}

void Painter::Install(const Bitmap& image)
{
    // Takes ownership of the image. Selecting the new bitmap releases the old one, which can then
    // be deleted; the first time, what comes out is the context's own bitmap, kept for the
    // destructor.
    const HGDIOBJ previous = SelectObject(dc_, image.handle);
    if (image_.handle)
        DeleteObject(image_.handle);
    else
        original_ = previous;
    image_ = image;
}

HFONT Painter::FontFor(int pixelSize)
{
    if (const auto found = fonts_.find(pixelSize); found != fonts_.end())
        return found->second;
    // The key is the logical size but the font is made at device size, 12 at scale 1.5 being 18,
    // so a cached font is right for one scale only.
    return fonts_.emplace(pixelSize, CreateGameFont(Device(pixelSize, scale_), bold_)).first->second;
}

void Painter::DropFonts()
{
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));  // no font of ours stays selected as they go
    for (const auto& [size, font] : fonts_)
        DeleteObject(font);
    fonts_.clear();
}

Painter::Text Painter::Prepare(std::string_view utf8, int pixelSize)
{
    SelectObject(dc_, FontFor(pixelSize));
    Text text{{}, Wide(utf8), pixelSize, 0, 0};
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.text.c_str(), static_cast<int>(text.text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    // Advance and height stay in device pixels for PrintText, while metrics are logical: 90 device
    // pixels at scale 1.5 are reported as 60. A prepared text therefore fits only the scale it was
    // measured at.
    text.advance = extent.cx;
    text.height = metrics.tmHeight;
    const double advance = text.advance / scale_, height = text.height / scale_;
    // Overhangs and accents may reach a little past the line box.
    text.metrics = TextMetrics{advance, height, RectF{-1, -1, advance + 2, height + 2}};
    return text;
}

void Painter::PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back)
{
    const int x = Device(at.x, scale_), y = Device(at.y, scale_);
    if (opaque)
        FillDevice(dc_, RECT{x, y, x + text.advance, y + text.height}, back);
    // Another Prepare may have selected a different font since this text was measured.
    SelectObject(dc_, FontFor(text.pixelSize));
    SetTextColor(dc_, ToColorRef(colour));
    TextOutW(dc_, x, y, text.text.c_str(), static_cast<int>(text.text.size()));
}

void Painter::Fill(std::span<const FilledRect> rects)
{
    for (const FilledRect& rect : rects) {
        const Rect device = DeviceRect(rect.area, scale_);
        FillDevice(dc_, RECT{device.left(), device.top(), device.left() + device.width(), device.top() + device.height()},
                   rect.colour);
    }
}

void Painter::DrawSlantedLine(PointF from, PointF to, Colour colour)
{
    HPEN pen = CreatePen(PS_SOLID, std::max(1, Device(1, scale_)), ToColorRef(colour));
    const HGDIOBJ previous = SelectObject(dc_, pen);
    // The half aims at the middle of a logical pixel: 10 at scale 2 becomes device 21.
    MoveToEx(dc_, Device(from.x + 0.5, scale_), Device(from.y + 0.5, scale_), nullptr);
    LineTo(dc_, Device(to.x + 0.5, scale_), Device(to.y + 0.5, scale_));
    SelectObject(dc_, previous);
    DeleteObject(pen);
}

void Painter::Clear(Colour colour)
{
    FillDevice(dc_, RECT{0, 0, image_.width, image_.height}, colour);
}

void Painter::Renew(Size size, double scale, Colour back)
{
    // Dropped before the new scale is set, so that no font of the old size is found again. The old
    // picture is not kept.
    if (scale != scale_) {
        DropFonts();
        scale_ = scale;
    }
    Install(MakeBitmap(size, scale_));
    Clear(back);
}

void Painter::Grow(Size size, Colour back)
{
    // The picture stays where it lies; what the surface gains shows the background.
    const Bitmap grown = MakeBitmap(size, scale_);
    // A bitmap can be selected into one context at a time: the old picture stays in dc_ as the
    // source while the new one is filled here.
    const HDC temporary = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(temporary, grown.handle);
    FillDevice(temporary, RECT{0, 0, grown.width, grown.height}, back);
    BitBlt(temporary, 0, 0, std::min(image_.width, grown.width), std::min(image_.height, grown.height), dc_, 0, 0,
           SRCCOPY);
    // Released here first, or Install could not select it into dc_.
    SelectObject(temporary, previous);
    DeleteDC(temporary);
    Install(grown);
}

void Painter::Present(HDC target, const Rect& device) const
{
    // The target's origin applies, so a caller that has shifted it gets the picture shifted too.
    BitBlt(target, device.left(), device.top(), device.width(), device.height(), dc_, 0, 0, SRCCOPY);
}

} // namespace window
