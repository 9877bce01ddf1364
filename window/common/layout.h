#pragma once
// The faces and units of the form and its children, as every form of the game's kind has them (15 twips
// to the pixel); where they stand is the game's (FormDesign).

#include "window/geometry.h"

namespace window::layout {

inline constexpr double kCommand1Points = 9.75;

inline constexpr double kFormPoints = 18;
inline constexpr double kCardPoints = 18;
inline constexpr double kTitlePoints = 12;  // the game sets its own size before drawing

// Pixel unit of each surface's own drawing position.
inline constexpr double kPixels = 1;
inline constexpr double kTwipsPerPixel = 15;

} // namespace window::layout
