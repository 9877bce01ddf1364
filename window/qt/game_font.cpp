/*
 * Builds the game's QFont from one shared list of faces and checks that same list against the
 * installed families, so what is asked for and what is looked for cannot drift apart.
 */
#include "game_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace window {
namespace {

QStringList Families()
{
    QStringList families;
    for (const std::string_view face : kGameFaces)
        families << QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
    return families;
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
    // One installed face is enough, as Qt tries the families in turn.
    for (const QString& family : Families())
        if (installed.contains(family, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace window
