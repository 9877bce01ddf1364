#pragma once
// The game's icon, white seven-segment digits on black, drawn at any size from the digits' shapes.

#include <QImage>
#include <QString>

namespace icon {

// The icon at size x size pixels (a multiple of 16): every stroke size / 16 whole pixels wide, each
// edge on a whole pixel. The 32-pixel window icon is hand-drawn and kept apart from this.
QImage Draw(int size);

// The same shapes as a scalable image on a 32-unit square.
QString Svg();

} // namespace icon
