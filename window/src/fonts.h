#pragma once

#include <QFont>

namespace window {

// Pixels for a point size at the layout's fixed 96 dots per inch, so screen DPI cannot move the layout.
int PixelSize(double points);

// The game's Japanese proportional face at a point size; one family list, so one face draws every text.
QFont GameFont(double points, bool bold);

// Whether any of the faces that GameFont asks for is installed; without one, Japanese text shows as boxes.
bool HaveGameFace();

} // namespace window
