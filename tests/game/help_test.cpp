// The help screen behind the title screen's button.

#include <gtest/gtest.h>

#include <game/facts.h>
#include <game/screens.h>

#include <window/inspect.h>

#include "board_text.h"
#include "forms.h"
#include "pixels.h"

namespace {

using namespace testing_support;

// Title and help are drawn on this same surface, so pictures taken before and after a click can be
// compared directly.
window::Image TitleImage(game::Form1& form)
{
    return window::SurfaceImage(form.title);
}

// Counts exact matches only; the blended pixels at the edges of letters are left out.
int CountColour(const window::Image& image, unsigned colour, const window::Rect& area)
{
    return CountPixels(image, area, [colour](unsigned c) { return c == colour; });
}

TEST(HelpScreen, TextsAreExactToTheCharacter)
{
    EXPECT_STREQ(game::kHelpScreen[1].text, "上から落ちてくるカ\u002Dドを操作して縦の");
    EXPECT_STREQ(game::kHelpScreen[2].text, "列の数を足した合計数の下\uFF11桁が\u0030に");
    EXPECT_STREQ(game::kHelpScreen[4].text, "上の線を越えるとゲ\u002Dムオ\u002Dバ\u002Dです\u3002");
    EXPECT_STREQ(game::kHelpScreen[6].text, "\u300C\u2190\u300D\u300C\u2192\u300Dで左右に移動");
    EXPECT_STREQ(game::kHelpScreen[7].text, "\u300C\uFF5A\u300Dで左右の数を交換");
    EXPECT_STREQ(game::kHelpScreen[8].text, "\u300C\uFF58\u300Dで急降下");
    EXPECT_STREQ(game::kTitleScreen[0].text, "ぱるけむ\uFF12");
}

TEST(HelpScreen, TheButtonShowsTheRulesInWhiteAtTheLeft)
{
    auto form = ShownForm();
    form->Command1_Click();
    EXPECT_EQ(form->Command1.Caption(), "戻る");
    const window::Image image = TitleImage(*form);
    // The title's letters are pure red, so a single such pixel would mean that it is still
    // showing.
    EXPECT_EQ(CountColour(image, 0xFF0000, image.rect()), 0) << "the title is gone";
    EXPECT_EQ(CountColour(image, 0xFFFFFF, window::Rect{0, 228, game::kFormSize.width, 20}), 0) << "the credit line is gone";
    for (const game::HelpRow& row : game::kHelpScreen) {
        const window::Rect band{0, static_cast<int>(row.y), game::kFormSize.width, 13};
        // Small text is mostly anti-aliased grey.
        const int light = CountPixels(image, band, [](unsigned c) { return testing_support::Grey(c) >= 160; });
        EXPECT_GT(light, 20) << row.text;
        // The leftmost 16 by 13 pixels make 208; fewer than 208 black ones means that some part of
        // a letter lies there.
        EXPECT_LT(CountColour(image, 0x000000, window::Rect{0, band.top(), 16, 13}), 16 * 13) << "starts at x 0: " << row.text;
    }
    // Opening the help must not start play: the mode stays 0 and the timer stopped.
    EXPECT_EQ(form->gameMode, 0);
    EXPECT_EQ(form->Timer1.Interval(), 0);
}

TEST(HelpScreen, BackBringsTheTitleScreenAndAFreshGame)
{
    // The first game takes the digits 1 and 2, and the return from the help takes 7 and 4. Opening
    // the help must therefore draw none.
    auto form = ShownForm({1, 2, 7, 4});
    const window::Image atStart = TitleImage(*form);
    form->Command1_Click();
    // Leftovers for the return to clear. Cell 16 is a play cell, as 16 % 10 is 6, and its digit
    // would show up in column 1.
    form->score = 4;
    form->board[16] = 3;
    form->Command1_Click();
    EXPECT_EQ(form->Command1.Caption(), "遊び方");
    EXPECT_TRUE(testing_support::SamePixels(TitleImage(*form), atStart));
    EXPECT_EQ(form->cardDigit[1], 7);
    EXPECT_EQ(form->cardDigit[2], 4);
    EXPECT_EQ(form->score, 0);
    EXPECT_EQ(ColumnText(*form, 1), "");

    form->Command1_Click();
    EXPECT_EQ(form->Command1.Caption(), "戻る") << "and again";
}

TEST(HelpScreen, AKeyStartsPlayAtOnce)
{
    auto form = ShownForm();
    form->Command1_Click();
    // Z acts during play, so this also shows that the press which starts the game is used up.
    Press(*form, game::kKeyZ);
    EXPECT_EQ(form->gameMode, 1);
    EXPECT_FALSE(form->title.Visible());
    EXPECT_EQ(form->cardX[1], 25) << "the starting key does nothing else";
    EXPECT_EQ(form->Command1.Caption(), "戻る");
}

} // namespace
