/*
 * Cuts a rectangle out of an image row by row, right and bottom edges included, and keeps the
 * source's ratio.
 */
#include "window/inspect.h"

namespace window {

Image Image::Copy(const Rect& area) const
{
    Image part{area.width(), area.height(), ratio, {}};
    part.pixels.reserve(static_cast<std::size_t>(area.width()) * area.height());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            part.pixels.push_back(pixel(x, y));
    return part;
}

} // namespace window
