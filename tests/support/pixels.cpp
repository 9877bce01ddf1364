/*
 * Reads colours off a QImage, with Pixel beneath the counting, bounding and block checks. QRect's
 * bottom() and right() lie inside the rectangle, hence the <= in the loops.
 */
#include "pixels.h"

namespace testing_support {

unsigned Pixel(const QImage& image, int x, int y)
{
    // Drops the alpha byte, so colours compare as plain 0xRRGGBB.
    return image.pixel(x, y) & 0xFFFFFFU;
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(unsigned)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(Pixel(image, x, y));
    return count;
}

QRect BoundsOf(const QImage& image, unsigned colour, const QRect& within)
{
    // A null QRect united with another gives that other, so the first match sets the bounds.
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (Pixel(image, x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int MixedBlocks(const QImage& image, const QRect& area)
{
    int mixed = 0;
    // An odd last row or column is left out: 5 pixels across make two blocks.
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const unsigned c = Pixel(image, x, y);
            mixed += !(c == Pixel(image, x + 1, y) && c == Pixel(image, x, y + 1) && c == Pixel(image, x + 1, y + 1));
        }
    return mixed;
}

} // namespace testing_support
