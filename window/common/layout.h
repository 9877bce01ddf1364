#pragma once
// The window and its children as they stand at start-up, in Form1's pixels (15 twips to the pixel).

#include "window/geometry.h"

namespace window::layout {

inline constexpr char kCaption[] = PARUKEMU2_CAPTION;
inline constexpr Size kClientSize{205, 273};

inline constexpr Rect kTitle{0, 0, 209, 273};
inline constexpr Rect kCommand1{144, 200, 57, 25};  // on title
inline constexpr double kCommand1Points = 9.75;
inline constexpr Rect kCard1{25, -50, 25, 25};
inline constexpr Rect kCard2{50, -50, 25, 25};

inline constexpr double kFormPoints = 18;
inline constexpr double kCardPoints = 18;
inline constexpr double kTitlePoints = 12;  // the game sets its own size before drawing

// Pixel unit of each surface's own drawing position.
inline constexpr double kPixels = 1;
inline constexpr double kTwipsPerPixel = 15;

} // namespace window::layout
