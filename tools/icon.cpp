// Writes the icon for the desktop's icon theme:
//   icon SIZE WINDOW_ICON.xpm OUT.png   at 32 the window icon itself, at other sizes drawn from its shapes
//   icon svg OUT.svg                    the scalable icon
//   icon ico WINDOW_ICON.xpm OUT.ico    the Windows program's icon, 16 to 256 pixels
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "seven_segment_icon.h"

namespace {

void Put16(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, std::uint32_t value)
{
    Put16(out, static_cast<int>(value & 0xFFFF));
    Put16(out, static_cast<int>(value >> 16));
}

// One image of an icon file: up to 32 pixels a bitmap (BGRA rows bottom up, then an all-clear AND mask),
// which every reader of icons takes; above, a PNG, which Windows reads at any size since Vista and which
// keeps the program small.
QByteArray IconImage(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray out;
    if (image.width() > 32) {
        QBuffer png(&out);
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        return out;
    }
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.width()));
    Put32(out, static_cast<std::uint32_t>(image.height() * 2));  // the colours and the mask
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            Put32(out, image.pixel(x, y));
    const int maskRow = ((image.width() + 31) / 32) * 4;
    out.append(QByteArray(maskRow * image.height(), '\0'));
    return out;
}

bool WriteIco(const QImage& windowIcon, const QString& path)
{
    std::vector<QByteArray> images;
    const std::vector<int> sizes{16, 32, 48, 64, 128, 256};
    for (const int size : sizes)
        images.push_back(IconImage(size == 32 ? windowIcon : icon::Draw(size)));
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);  // an icon
    Put16(out, static_cast<int>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.append(static_cast<char>(sizes[i] % 256)).append(static_cast<char>(sizes[i] % 256));  // 0 means 256
        out.append('\0').append('\0');
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const QByteArray& image : images)
        out.append(image);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "ico") {
        const QImage windowIcon(QString::fromLocal8Bit(argv[2]));
        return !windowIcon.isNull() && WriteIco(windowIcon, QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    if (argc == 3 && QByteArray(argv[1]) == "svg") {
        QFile out(QString::fromLocal8Bit(argv[2]));
        return out.open(QIODevice::WriteOnly) && out.write(icon::Svg().toUtf8()) > 0 ? 0 : 1;
    }
    const int size = argc == 4 ? std::atoi(argv[1]) : 0;
    if (size <= 0 || size % 16 != 0) {
        std::fprintf(stderr, "usage: icon SIZE WINDOW_ICON.xpm OUT.png | icon svg OUT.svg | icon ico WINDOW_ICON.xpm OUT.ico\n");
        return 2;
    }
    const QImage image = size == 32 ? QImage(QString::fromLocal8Bit(argv[2])) : icon::Draw(size);
    return !image.isNull() && image.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
