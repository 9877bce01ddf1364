#pragma once
// Pixels of images: what the headless tests read off surfaces (window::Image) and what the real-window
// tests read off the screen (QImage). Any image with pixel(x, y) and any rectangle with left() .. bottom()
// inclusive will do; no toolkit is named here.

#include <functional>

#include <gtest/gtest.h>

namespace testing_support {

// The colour of one pixel as 0xRRGGBB.
template <class Image>
unsigned Pixel(const Image& image, int x, int y)
{
    return static_cast<unsigned>(image.pixel(x, y)) & 0xFFFFFFU;
}

// The grey a 0xRRGGBB colour shows as, 0 to 255, weighted as the eye sees the components.
constexpr int Grey(unsigned colour)
{
    return static_cast<int>((((colour >> 16) & 0xFF) * 11 + ((colour >> 8) & 0xFF) * 16 + (colour & 0xFF) * 5) / 32);
}

// How many pixels of the area match.
template <class Image, class Rect>
int CountPixels(const Image& image, const Rect& area, const std::function<bool(unsigned)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(Pixel(image, x, y));
    return count;
}

// The smallest rectangle around the pixels of this colour within the area; empty when there are none.
template <class Image, class Rect>
Rect BoundsOf(const Image& image, unsigned colour, const Rect& within)
{
    Rect bounds{};
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (Pixel(image, x, y) == colour)
                bounds = bounds.united(Rect{x, y, 1, 1});
    return bounds;
}

// How many 2 x 2 blocks of the area, from its top-left on, are not one colour: an image enlarged from
// half the density has none, text drawn at device resolution has many.
template <class Image, class Rect>
int MixedBlocks(const Image& image, const Rect& area)
{
    int mixed = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const unsigned c = Pixel(image, x, y);
            mixed += !(c == Pixel(image, x + 1, y) && c == Pixel(image, x, y + 1) && c == Pixel(image, x + 1, y + 1));
        }
    return mixed;
}

// Two of the seam's images (window::Image) alike pixel for pixel; if not, how many pixels differ and where
// the first one lies.
template <class Image>
testing::AssertionResult SamePixels(const Image& actual, const Image& expected)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure() << "sizes differ: " << actual.width << " x " << actual.height << " against "
                                           << expected.width << " x " << expected.height;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (Pixel(actual, x, y) != Pixel(expected, x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " of " << actual.width * actual.height
                                       << " pixels differ, the first at (" << firstX << ", " << firstY << "): "
                                       << std::hex << Pixel(actual, firstX, firstY) << " against "
                                       << Pixel(expected, firstX, firstY);
}

} // namespace testing_support
