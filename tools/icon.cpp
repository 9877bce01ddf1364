// Writes the icon for the desktop's icon theme:
//   icon SIZE WINDOW_ICON.xpm OUT.png   at 32 the window icon itself, at other sizes drawn from its shapes
//   icon svg OUT.svg                    the scalable icon
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>

#include "seven_segment_icon.h"

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "svg") {
        QFile out(QString::fromLocal8Bit(argv[2]));
        return out.open(QIODevice::WriteOnly) && out.write(icon::Svg().toUtf8()) > 0 ? 0 : 1;
    }
    const int size = argc == 4 ? std::atoi(argv[1]) : 0;
    if (size <= 0 || size % 16 != 0) {
        std::fprintf(stderr, "usage: icon SIZE WINDOW_ICON.xpm OUT.png | icon svg OUT.svg\n");
        return 2;
    }
    const QImage image = size == 32 ? QImage(QString::fromLocal8Bit(argv[2])) : icon::Draw(size);
    return !image.isNull() && image.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
