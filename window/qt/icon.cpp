/*
 * Turns the XPM image compiled into the program into a QIcon.
 */
#include "icon.h"

#include <QPixmap>

#include "parukemu2.xpm"

namespace window {

QIcon GameIcon()
{
    return QIcon(QPixmap(parukemu2_xpm));
}

} // namespace window
