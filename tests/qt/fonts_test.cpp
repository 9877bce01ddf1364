// The game's face draws every text it shows.

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <string>
#include <utility>
#include <vector>

#include <game/facts.h>
#include <game/screens.h>
#include <window/inspect_qt.h>

namespace {

// Texts laid out in the game's face must have a glyph for every character: glyph 0 is the blank box.
TEST(Fonts, EveryScreenTextHasItsGlyphs)
{
    std::vector<std::pair<std::string, bool>> texts = {{game::kHelpCaption, false},
                                                       {game::kBackCaption, false},
                                                       {"SCORE 0123456789", false},
                                                       {" 0123456789 ", true},
                                                       {game::kCaption, false}};
    for (const game::TitleRow& row : game::kTitleScreen)
        texts.emplace_back(row.text, false);
    for (const game::HelpRow& row : game::kHelpScreen)
        texts.emplace_back(row.text, false);
    for (const auto& [text, bold] : texts) {
        QTextLayout layout(QString::fromUtf8(text), window::GameFace(18, bold));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            EXPECT_TRUE(run.rawFont().familyName().contains("IPA")) << text << ": " << run.rawFont().familyName().toStdString();
            for (const quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0U) << text;
        }
    }
}

} // namespace
