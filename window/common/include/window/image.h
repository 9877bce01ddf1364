#pragma once
// An image as 0xRRGGBB pixels, row by row, in device pixels at a ratio to logical ones: what a surface
// holds and what the window shows, in types of no toolkit.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "window/geometry.h"
#include "window/values.h"

namespace window {

// A colour as an Image holds it: 0xRRGGBB.
constexpr std::uint32_t PixelOf(Colour colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

struct Image {
    int width = 0;
    int height = 0;
    double ratio = 1;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rect rect() const { return {0, 0, width, height}; }
    Size size() const { return {width, height}; }
    bool isNull() const { return pixels.empty(); }
    // The part within the area; an area reaching outside the image is refused (std::out_of_range).
    Image Copy(const Rect& area) const;
    friend bool operator==(const Image&, const Image&) = default;
};

// Its size and ratio, for a failing check; the pixels are compared by testing_support::SamePixels.
void PrintTo(const Image& image, std::ostream* out);

} // namespace window
