#include "fonts.h"

#include <cmath>

#include <QStringList>

namespace window {

int PixelSize(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont GameFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
    font.setPixelSize(PixelSize(points));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

} // namespace window
