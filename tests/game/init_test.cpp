// A new game and the title screen; the key that starts play.

#include <gtest/gtest.h>

#include <game/facts.h>
#include <window/random.h>

#include <window/inspect.h>

#include "forms.h"
#include "pixels.h"

namespace {

using testing_support::BoundsOf;
using testing_support::CountPixels;
using window::SurfaceImage;
using testing_support::Pixel;
using testing_support::kAnyKey;
using testing_support::Press;
using testing_support::ShownForm;

// Not the pure red 0xFF0000 of the title's letters, so a search for one never finds the other.
constexpr unsigned kLineRed = 0xFF6464;

// What the player and the first tick depend on, at start-up and again after a game: title mode, the
// first pair's digits from the random source, an empty field on a floor of taken cells.
TEST(InitGame, LeavesAFreshGameInTitleMode)
{
    for (const bool afterAGame : {false, true}) {
        SCOPED_TRACE(afterAGame ? "after a game" : "at start-up");
        // Showing the form takes 3 and 8. In the second round InitGame then takes 6 and 7, which
        // also shows that starting play draws no digits.
        auto form = ShownForm({3, 8, 6, 7});
        if (afterAGame) {
            Press(*form, kAnyKey);
            // Every value set here differs from that of a fresh game, so a reset that InitGame
            // left out would fail below.
            form->score = 5;
            form->board[36] = 4;
            form->fallStep = 10;
            // Play has set the timer going, and the test stops it by hand. In this round the
            // interval check below therefore shows only that InitGame does not start it again.
            form->Timer1.SetInterval(0);
            form->InitGame();
        }
        EXPECT_EQ(form->cardDigit[1], afterAGame ? 6 : 3);
        EXPECT_EQ(form->cardDigit[2], afterAGame ? 7 : 8);
        EXPECT_EQ(form->score, 0);
        EXPECT_EQ(form->NormalFallStep(), form->fallStep) << "the first pair falls at the step of score 0";
        EXPECT_TRUE(form->title.Visible());
        EXPECT_TRUE(form->KeyPreview);
        EXPECT_EQ(form->Timer1.Interval(), 0);
        EXPECT_EQ(form->Command1.Caption(), "遊び方");
        for (int index = 0; index < 68; ++index) {
            // The last digit of the index is the row. Rows 0 to 6 are play cells and start empty;
            // 7 to 9 hold 0, which counts as taken, so cell 36 is empty and 37 is floor.
            const bool playCell = index % 10 <= 6;
            EXPECT_EQ(form->board[index], playCell ? game::kEmpty : 0) << index;
        }
    }
}

TEST(NormalFallStep, GrowsByOneEveryTenPoints)
{
    auto form = ShownForm();
    // The step is score / 10 + 1 in whole numbers: 9 gives 1, 10 gives 2, 249 gives 25 and 250
    // gives 26. The pairs sit on either side of each change.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {240, 25}, {249, 25}, {250, 26}};
    for (const auto& [score, step] : cases) {
        form->score = score;
        EXPECT_EQ(form->NormalFallStep(), step) << score;
    }
}

TEST(TitleScreen, CoversTheFieldWithTheRedLineBeneath)
{
    auto form = ShownForm();
    // Screen is the window as seen, with the title on top; SurfaceImage is the form's own drawing
    // beneath it. Together they show that the line is there and that it is hidden.
    const window::Image screen = window::Screen(*form);
    const window::Image field = window::SurfaceImage(*form);
    for (int x = 0; x < game::kFormSize.width; ++x)
        EXPECT_EQ(Pixel(field, x, 124), kLineRed) << x;
    for (int x = 0; x < game::kFormSize.width; ++x)
        EXPECT_NE(Pixel(screen, x, 124), kLineRed) << "the title covers the line at " << x;

    // Red title letters over their white copy, 2 px right and down.
    const window::Rect area{0, 40, game::kFormSize.width, 70};
    // The red letters cover part of the white copy, which sticks out at the right and the bottom.
    // That is why the bottom right corners are compared.
    const window::Rect red = BoundsOf(screen, 0xFF0000, area), white = BoundsOf(screen, 0xFFFFFF, area);
    // Without any red the corners below would mean nothing, so the test stops here.
    ASSERT_FALSE(red.isEmpty());
    EXPECT_EQ(white.bottomRight(), red.bottomRight() + (window::Point{2, 2}));
    EXPECT_GE(red.left(), 10);

    // The prompt and the credit line are white text on black.
    auto whiteIn = [&](int top, int bottom) {
        // The bottom row is not included: 139 to 162 covers 23 rows.
        return CountPixels(screen, window::Rect{0, top, game::kFormSize.width, bottom - top}, [](unsigned c) { return c == 0xFFFFFF; });
    };
    EXPECT_GT(whiteIn(139, 162), 50) << "push any key to start";
    EXPECT_GT(whiteIn(229, 246), 30) << "credit line";
}

TEST(TitleScreen, HidesTheCardsAfterAGameOver)
{
    auto form = ShownForm();
    form->card(1).Move(25, 100);  // where a game over leaves it
    const window::Image screen = window::Screen(*form);
    // Looks just inside the card's edges and stops above row 124, where the red line runs. The
    // assertion ends the test at the first white pixel instead of reporting hundreds.
    for (int y = 101; y < 124; ++y)
        for (int x = 26; x < 48; ++x)
            ASSERT_NE(Pixel(screen, x, y), 0xFFFFFFU) << x << "," << y;
}

TEST(StartPlay, AnyKeyStartsAndDoesNothingElse)
{
    // The four keys that act in play, and one more. Each gets a new form, since only the first
    // press on a form starts play.
    for (const short key : {game::kKeyLeft, game::kKeyRight, game::kKeyX, game::kKeyZ, kAnyKey}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        auto form = ShownForm();
        short keyCode = key, shift = 0;
        // Called directly because the handler takes the key code by reference and sets it to 0
        // when it uses the key up; the test needs to see that.
        form->Form_KeyDown(keyCode, shift);
        EXPECT_EQ(keyCode, 0) << "used up";
        EXPECT_EQ(form->gameMode, 1);
        EXPECT_FALSE(form->title.Visible());
        EXPECT_EQ(form->Timer1.Interval(), 1);
        EXPECT_EQ(form->cardX[1], 25);
        EXPECT_EQ(form->cardX[2], 50);
        // The pair starts 25 pixels above the top of the field, in neighbouring columns at 25 and
        // 50.
        EXPECT_EQ(form->cardY[1], -25);
        EXPECT_EQ(form->fallStep, 1);
    }
}

TEST(StartPlay, InPlayAKeyDoesNotStartAgain)
{
    auto form = ShownForm();
    Press(*form, kAnyKey);
    short keyCode = game::kKeyRight, shift = 0;
    form->Form_KeyDown(keyCode, shift);
    // In play the code is left as it was, and the card moves one column, from 25 to 50.
    EXPECT_EQ(keyCode, game::kKeyRight);
    EXPECT_EQ(form->cardX[1], 50) << "the arrow acts";
}

TEST(StartPlay, TheWindowShowsTheFieldOnceTitleHides)
{
    auto form = ShownForm();
    Press(*form, kAnyKey);
    const window::Image screen = window::Screen(*form);
    EXPECT_EQ(Pixel(screen, 100, 124), kLineRed);
}

} // namespace
