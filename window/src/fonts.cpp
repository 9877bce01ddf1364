/*
 * Builds the game's font from one ordered family list and checks the installed fonts against that
 * same list.
 */
#include "fonts.h"

#include <cmath>

#include <QFontDatabase>
#include <QStringList>

namespace window {

int PixelSize(double points)
{
    // At 96 dots per inch, 9 points give 12 pixels; 10 points give 13.33, rounded to 13.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

namespace {

QStringList Families()
{
    // The order is the preference: Qt tries a later name when the earlier ones are missing.
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
            QStringLiteral("IPA Pゴシック")};
}

} // namespace

QFont GameFont(double points, bool bold)
{
    QFont font;
    font.setFamilies(Families());
    font.setPixelSize(PixelSize(points));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

bool HaveGameFace()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : Families())
        if (installed.contains(family, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace window
