#pragma once

#include <QFont>

#include "fonts.h"

namespace window {

// The game's Japanese proportional face at a point size, from the faces in order of preference.
QFont GameFont(double points, bool bold);

// Whether any of the faces that GameFont asks for is installed; without one, Japanese text shows as boxes.
bool HaveGameFace();

} // namespace window
