/*
 * Cuts a rectangle out of an image, keeping its ratio, and describes an image in a line of text.
 */
#include "window/image.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace window {

Image Image::Copy(const Rect& area) const
{
    // right() and bottom() are the last pixels inside, hence >=: in an image 10 wide, x 5 with
    // width 5 ends at 9 and passes, while width 6 ends at 10 and throws. An image of size 0
    // refuses every area.
    if (area.isEmpty() || area.left() < 0 || area.top() < 0 || area.right() >= width || area.bottom() >= height)
        throw std::out_of_range("Image::Copy: " + std::to_string(area.w) + "x" + std::to_string(area.h) + " at (" +
                                std::to_string(area.x) + ", " + std::to_string(area.y) + ") is not inside " +
                                std::to_string(width) + "x" + std::to_string(height));
    Image part{area.width(), area.height(), ratio, {}};
    part.pixels.reserve(static_cast<std::size_t>(area.width()) * area.height());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            part.pixels.push_back(pixel(x, y));
    return part;
}

void PrintTo(const Image& image, std::ostream* out)
{
    *out << image.width << "x" << image.height << " image at ratio " << image.ratio;
}

} // namespace window
