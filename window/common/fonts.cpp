/*
 * Turns points into whole pixels: 11 points are 14.67, so 15.
 */
#include "fonts.h"

#include <cmath>

namespace window {

int PixelSize(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

} // namespace window
