#include "seven_segment_icon.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace icon {
namespace {

// A digit's box on the 32-unit square (cells, both ends included) and its lit segments, named as
// usual: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle; "1" is
// the lower end of a one.
struct Digit {
    int left, right, top, bottom;
    std::string_view segments;
};

// The lower ends of two ones at the top edge, a zero and a two side by side, a three at the lower right.
constexpr std::array<Digit, 5> kDigits{{
    {8, 9, 0, 4, "1"},
    {18, 19, 0, 4, "1"},
    {5, 12, 9, 21, "abcdef"},
    {16, 23, 9, 21, "abged"},
    {24, 30, 18, 30, "abgcd"},
}};

struct Stroke {
    int x, y, width, height;
};

// The strokes at `scale` pixels to the unit, each `stroke` pixels wide.
std::vector<Stroke> Strokes(double scale, int stroke)
{
    const auto at = [scale](double cell) { return static_cast<int>(std::lround(cell * scale)); };
    std::vector<Stroke> strokes;
    for (const Digit& digit : kDigits) {
        const int left = at(digit.left), right = at(digit.right + 1);
        const int top = at(digit.top), bottom = at(digit.bottom + 1);
        const int middle = at((digit.top + digit.bottom + 1) / 2.0);
        for (const char segment : digit.segments) {
            switch (segment) {
            case '1': strokes.push_back({left, top, stroke, bottom - top}); break;
            case 'a': strokes.push_back({left, top, right - left, stroke}); break;
            case 'b': strokes.push_back({right - stroke, top, stroke, middle - top}); break;
            case 'c': strokes.push_back({right - stroke, middle, stroke, bottom - middle}); break;
            case 'd': strokes.push_back({left, bottom - stroke, right - left, stroke}); break;
            case 'e': strokes.push_back({left, middle, stroke, bottom - middle}); break;
            case 'f': strokes.push_back({left, top, stroke, middle - top}); break;
            case 'g': strokes.push_back({left, middle - stroke / 2, right - left, stroke}); break;
            default: break;
            }
        }
    }
    return strokes;
}

} // namespace

QImage Draw(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const Stroke& s : Strokes(size / 32.0, size / 16))
        painter.fillRect(s.x, s.y, s.width, s.height, Qt::white);
    return image;
}

QString Svg()
{
    // One path, so that strokes that meet are one shape, with no hairline where their edges are smoothed.
    QString path;
    for (const Stroke& s : Strokes(1, 2))
        path += QStringLiteral("M%1 %2h%3v%4h-%3z").arg(s.x).arg(s.y).arg(s.width).arg(s.height);
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
                          "  <rect width=\"32\" height=\"32\" fill=\"#000\"/>\n"
                          "  <path fill=\"#fff\" d=\"%1\"/>\n"
                          "</svg>\n")
        .arg(path);
}

} // namespace icon
