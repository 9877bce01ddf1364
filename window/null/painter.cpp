/*
 * Draws into an image of device pixels held in memory. Callers give logical coordinates;
 * rectangles are scaled by the image's ratio and then filled through one clipped routine, which
 * text, lines and fills share. Text takes two steps: Prepare decodes and measures a string, and
 * PrintText draws that result with the same advances, so the measured width and the ink agree.
 * Present copies the finished pixels onto a larger picture without scaling them again. Renew
 * replaces the image and its ratio, while Grow keeps the ratio and what was drawn.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

// Rounds up, so that a fractional edge still has a pixel: a width of 33 at ratio 1.25 is 41.25 and
// gives 42. An empty size still gives an image of one pixel by one.
Image Blank(Size size, double ratio, Colour back)
{
    const int width = std::max(1, static_cast<int>(std::ceil(size.width * ratio)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height * ratio)));
    return Image{width, height, ratio, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, PixelOf(back))};
}

// UTF-8 to code points; a broken sequence counts as one character.
std::u32string CodePoints(std::string_view text)
{
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone sets the length. A continuation byte met on its own (0x80 to 0xBF)
        // counts as one character with the byte's own value.
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. The bytes E3 81 82 start as 3, become 193 and end as 12354, which is U+3042.
        char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The bound on the text's size keeps a sequence cut short at the end from reading past it.
        // The step below then passes the end, which finishes the loop.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// Measuring and drawing both take their step from here; a change made in only one of them would
// put ink outside the measured box. At 16 pixels an ASCII character takes 8 and any other 12.8.
double Advance(char32_t character, int pixelSize)
{
    return character < 0x80 ? pixelSize / 2.0 : pixelSize * 0.8;
}

} // namespace

Painter::Painter(bool bold, Size size, double ratio, Colour back) : bold_(bold), image_(Blank(size, ratio, back))
{
}

Painter::Text Painter::Prepare(std::string_view utf8, int pixelSize) const
{
    Text text{{}, CodePoints(utf8), pixelSize};
    double advance = 0;
    for (const char32_t character : text.characters)
        advance += Advance(character, pixelSize);
    // The division is between integers, so the extra height comes in whole pixels: a size of 11
    // gives 11, 16 gives 17 and 24 gives 26.
    const double height = pixelSize + pixelSize / 12;
    text.metrics = TextMetrics{advance, height, RectF{0, 0, advance, height}};
    return text;
}

void Painter::PrintText(const Text& text, PointF at, Colour colour, bool opaque, Colour back)
{
    // Positions stay fractional and logical until each block is placed, so rounding does not add
    // up along the line.
    const double ratio = image_.ratio;
    const auto device = [ratio](double logical) { return static_cast<int>(std::lround(logical * ratio)); };
    if (opaque)
        FillDevice(DeviceRect(RectF{at.x, at.y, text.metrics.advance, text.metrics.height}.Aligned(), ratio), back);
    double x = at.x;
    for (const char32_t character : text.characters) {
        const double advance = Advance(character, text.pixelSize);
        // Both the ASCII space and the ideographic space leave no ink but still move x on.
        if (character != U' ' && character != U'\u3000') {
            // A block in the middle of the cell with a pattern of holes that depends on the character: a
            // 2 x 3 grid, each part lit by one bit (a bold face lights them all).
            const std::uint32_t bits = bold_ ? 0x3F : ((static_cast<std::uint32_t>(character) * 2654435761U) >> 13) | 0x21;
            const double left = x + advance * 0.15, width = advance * 0.7;
            const double top = at.y + text.metrics.height * 0.2, height = text.metrics.height * 0.65;
            // Parts are numbered row by row: the remainder by 2 is the column and the quotient the
            // row, so part 5 is bottom right. The 0x21 above lights parts 0 and 5 whatever the
            // character, so none comes out blank.
            for (int part = 0; part < 6; ++part) {
                if (!(bits & (1U << part)))
                    continue;
                const double partLeft = left + (part % 2) * width / 2, partTop = top + (part / 2) * height / 3;
                const int l = device(partLeft), t = device(partTop);
                // The size is the difference of two rounded edges, not a rounded size, so
                // neighbouring parts meet with neither gap nor overlap. The least size of 1 keeps
                // a part of very small text from vanishing.
                FillDevice(Rect{l, t, std::max(1, device(partLeft + width / 2) - l), std::max(1, device(partTop + height / 3) - t)},
                           colour);
            }
        }
        x += advance;
    }
}

// Takes device pixels, not logical ones, and treats right and bottom as the last pixels inside. A
// rectangle wholly left of the image, with right at -5, has its left clipped to 0 and a count of
// -4, which becomes 0.
void Painter::FillDevice(const Rect& device, Colour colour)
{
    const int left = std::max(0, device.left()), top = std::max(0, device.top());
    const int right = std::min(image_.width - 1, device.right()), bottom = std::min(image_.height - 1, device.bottom());
    for (int y = top; y <= bottom; ++y)
        std::fill_n(image_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image_.width + left,
                    std::max(0, right - left + 1), PixelOf(colour));
}

void Painter::Fill(std::span<const FilledRect> rects)
{
    for (const FilledRect& rect : rects)
        FillDevice(DeviceRect(rect.area, image_.ratio), rect.colour);
}

void Painter::DrawSlantedLine(PointF from, PointF to, Colour colour)
{
    // One logical pixel at each step along the longer axis.
    const double dx = to.x - from.x, dy = to.y - from.y;
    // Rounding up keeps each step at one logical pixel or less along the longer axis, so the line
    // has no gaps. From (0, 0) to (4, 2) there are 4 steps and 5 pixels, at heights 0, 1, 1, 2, 2.
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy))));
    for (int step = 0; step <= steps; ++step) {
        // Two equal ends give no steps; the test avoids dividing by zero and one pixel is drawn.
        const double t = steps ? static_cast<double>(step) / steps : 0;
        const Rect pixel{static_cast<int>(std::floor(from.x + dx * t + 0.5)),
                         static_cast<int>(std::floor(from.y + dy * t + 0.5)), 1, 1};
        FillDevice(DeviceRect(pixel, image_.ratio), colour);
    }
}

void Painter::Clear(Colour colour)
{
    std::fill(image_.pixels.begin(), image_.pixels.end(), PixelOf(colour));
}

void Painter::Renew(Size size, double ratio, Colour back)
{
    image_ = Blank(size, ratio, back);
}

void Painter::Grow(Size size, Colour back)
{
    // The rows are copied one at a time because the two images differ in row length. The old
    // picture stays at the top left, the new area has the back colour, and a smaller size would
    // crop.
    Image grown = Blank(size, image_.ratio, back);
    for (int y = 0; y < std::min(grown.height, image_.height); ++y)
        std::copy_n(image_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image_.width,
                    std::min(grown.width, image_.width), grown.pixels.begin() + static_cast<std::ptrdiff_t>(y) * grown.width);
    image_ = std::move(grown);
}

void Painter::Present(Image& target, const Rect& device) const
{
    for (int y = std::max(0, device.top()); y <= std::min(target.height - 1, device.bottom()); ++y) {
        // Row and column count from the rectangle's own corner, not the clipped one. With left at
        // -3, target column 0 shows image column 3. Where the rectangle is larger than the image,
        // the target keeps its pixels.
        const int row = y - device.top();
        if (row >= image_.height)
            break;
        for (int x = std::max(0, device.left()); x <= std::min(target.width - 1, device.right()); ++x) {
            const int column = x - device.left();
            if (column < image_.width)
                target.pixels[static_cast<std::size_t>(y) * target.width + x] = image_.pixel(column, row);
        }
    }
}

} // namespace window
