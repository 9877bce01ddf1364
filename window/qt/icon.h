#pragma once

#include <QIcon>

namespace window {

// White seven-segment digits on black, 32 x 32.
QIcon GameIcon();

} // namespace window
