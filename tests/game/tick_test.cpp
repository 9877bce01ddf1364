// The tick: falling, coming to rest, settling, clearing columns, the two phases and the game over.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

#include <game/facts.h>
#include <window/inspect.h>
#include <game/screens.h>

#include "board_text.h"
#include "forms.h"
#include "pixels.h"

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// Drives a game form through its timer handler and keys, then checks the form's fields and the
// pixels it drew. A cell's index in the board array is ten times its column plus its row, and row
// r has its top at y 100 + 25 * r, so row 6, the floor, starts at 250. The digits handed to
// PlayingForm are dealt in order, two to the first pair and the next to later cards. Tests set up
// board, position or step by hand and then tick until a condition holds; the game over test lets
// the form's own timer run instead.
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kLineRed = 0xFF6464;

window::Image Field(game::Form1& form)
{
    return window::SurfaceImage(form);
}

// Counts exact white, so blended pixels at the edges of a glyph are left out. That is why the
// checks for drawn text ask for a minimum, while the checks for wiped areas can ask for 0.
int WhiteIn(const window::Image& image, const window::Rect& area)
{
    return CountPixels(image, area, [](unsigned c) { return c == kWhite; });
}

// What a digit printed by itself at a spot of the field looks like.
window::Image Reference(int digit, int x, int y)
{
    auto reference = ShownForm();
    // The black box reaches past the right and bottom edges of the window, so whatever the shown
    // form had drawn is covered before the digit is printed.
    reference->Line(0, 0, 300, 300, window::RGB(0, 0, 0), window::LineShape::Box);
    reference->CurrentX = static_cast<float>(x);
    reference->CurrentY = static_cast<float>(y);
    reference->FontSize = 18;
    reference->Print(digit);
    return Field(*reference);
}

TEST(Tick, APairFallsOnePixelATickAndShowsTheScore)
{
    auto form = PlayingForm({4, 6});
    form->Timer1_Timer();
    EXPECT_EQ(form->cardY[1], -24);
    // A new pair starts at y -25, so one tick at step 1 gives -24.
    EXPECT_EQ(form->cardY[2], -24);
    EXPECT_EQ(form->columnBase[1], 10);
    EXPECT_EQ(form->columnBase[2], 20);
    EXPECT_EQ(form->landingCell[1], 5);  // row floor(-124 / 25) = -5, not -4
    EXPECT_GT(WhiteIn(Field(*form), window::Rect{0, 0, 80, 15}), 20) << "the score line";
    form->Timer1_Timer();
    EXPECT_EQ(form->cardY[1], -23);
}

// One settling of card 1 on a prepared column. Columns are written top to bottom, so a digit that
// stays appears in front: "4" with a 5 on it becomes "5 4".
struct ClearCase {
    const char* name;
    const char* column;  // column 1 before card 1 settles on it
    int digit;
    const char* after;
    int score;
};

// GoogleTest finds this overload by the argument's type and prints a failing case with it, rather
// than as raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const ClearCase& c, std::ostream* out)
{
    *out << c.name << ": column \"" << c.column << "\", digit " << c.digit << ", after \"" << c.after << "\", score "
         << c.score;
}

class ColumnTotal : public testing::TestWithParam<ClearCase> {};

TEST_P(ColumnTotal, ClearsWhenItEndsInZero)
{
    const ClearCase& c = GetParam();
    auto form = PlayingForm({c.digit, 1, 5});
    SetColumn(*form, 1, c.column);
    // Either sign ends the wait, because neither covers all cases. A lone 0 leaves the column as
    // empty as it was, so just the score tells; 5 on 4 makes 9, scores nothing, and just the
    // column text tells.
    ASSERT_GT(TickUntil(*form, [&] { return form->score > 0 || ColumnText(*form, 1) != c.column; }), 0);
    EXPECT_EQ(ColumnText(*form, 1), c.after);
    EXPECT_EQ(form->score, c.score);
    // The 5 is the third digit dealt, so card 1 gets its new digit when it settles, without
    // waiting for card 2.
    EXPECT_EQ(form->cardDigit[1], 5) << "a new digit for the card that settled";

    // Zero ticks are accepted: when column 1 was empty, both cards reach the floor in the same
    // tick and column 2 already holds its 1.
    ASSERT_GE(TickUntil(*form, [&] { return ColumnText(*form, 2) == "1"; }), 0);
    EXPECT_EQ(form->cardY[1], -25) << "a new pair";
    EXPECT_EQ(form->fallStep, form->NormalFallStep());
    EXPECT_EQ(form->score, c.score);
}

// The sums decide the outcome: 3 + 7 = 10 and 9 + 8 + 3 = 20 clear the column for one point each,
// while 4 + 5 = 9 stays. The names become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnTotal,
                         testing::Values(ClearCase{"LoneZero", "", 0, "", 1}, ClearCase{"ThreeAndSeven", "3", 7, "", 1},
                                         ClearCase{"NineEightThree", "9 8", 3, "", 1},
                                         ClearCase{"FourAndFive", "4", 5, "5 4", 0},
                                         ClearCase{"EmptyColumnAndFive", "", 5, "5", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tick, AClearedColumnIsBlackedOutBelowTheRedLineAndTheScoreShowsNextTick)
{
    auto form = PlayingForm({7, 2});
    SetColumn(*form, 1, "3");
    SetColumn(*form, 2, "");
    form->CurrentX = 25;  // the 3 as it was drawn when it settled
    form->CurrentY = 250;
    form->FontSize = 18;
    form->Print(3);
    // 7 + 3 = 10 clears column 1 and brings the score to 1.
    ASSERT_GT(TickUntil(*form, [&] { return form->score == 1; }), 0);

    window::Image field = Field(*form);
    // From y 126 a height of 147 ends at 273, the bottom of the window, so the whole column below
    // the red line is examined.
    EXPECT_EQ(WhiteIn(field, window::Rect{25, 126, 25, 147}), 0) << "column 1 wiped";
    for (int x = 0; x < game::kFormSize.width; ++x)
        ASSERT_EQ(Pixel(field, x, 124), kLineRed) << x;
    // The score line is drawn before the card settles within a tick, so this image still shows the
    // old score although the field is already 1.
    const window::Image scoreZero = Field(*form).Copy(window::Rect{0, 0, 100, 14});

    form->Timer1_Timer();
    EXPECT_NE(Field(*form).Copy(window::Rect{0, 0, 100, 14}), scoreZero) << "SCORE 1 from the next tick";
}

TEST(Tick, ASettledDigitIsDrawnAtItsRowsTop)
{
    auto form = PlayingForm({6, 2});
    // From 237, in row 5, a step of 25 leads to 262, which is 12 pixels below the top of row 6.
    // The digit must still be drawn at 250, not where the step ended.
    form->cardY[1] = form->cardY[2] = 237;
    form->fallStep = 25;
    form->Timer1_Timer();
    EXPECT_EQ(form->board[16], 6) << "row 6 of column 1";
    const window::Image expected = Reference(6, 25, 250);
    EXPECT_TRUE(SamePixels(Field(*form).Copy(window::Rect{25, 126, 25, 147}), expected.Copy(window::Rect{25, 126, 25, 147})));
}

// The two expectations belong together: restsAt is 100 + 25 * row, so row 4 means y 200.
struct RestCase {
    const char* name;
    const char* column;
    int restsAt;
    int row;
};

void PrintTo(const RestCase& c, std::ostream* out)
{
    *out << c.name << ": column \"" << c.column << "\", rests at y " << c.restsAt << ", row " << c.row;
}

class Resting : public testing::TestWithParam<RestCase> {};

TEST_P(Resting, ACardRestsOnTheCellBelowItsRow)
{
    const RestCase& c = GetParam();
    // The 8 never completes a multiple of ten here: the columns add up to 8, 13 and 12. A cleared
    // column would leave the awaited cell empty.
    auto form = PlayingForm({8, 1});
    SetColumn(*form, 1, c.column);
    ASSERT_GT(TickUntil(*form, [&] { return form->board[10 + c.row] != game::kEmpty; }), 0);
    // The panel is read instead of cardY, which has already moved on by now: to -200 when the
    // other card still falls, or to -25 when a new pair starts.
    EXPECT_EQ(window::PanelPosition(form->card(1)).y, c.restsAt) << "the panel stays where it rested";
    EXPECT_EQ(form->board[10 + c.row], 8);
    EXPECT_EQ(form->gameMode, 1);
    // The height is 23 because row 6 starts at 250 and the window ends at 273.
    EXPECT_GT(WhiteIn(Field(*form), window::Rect{25, 100 + 25 * c.row, 25, 23}), 10) << "drawn at the row's top";
}

INSTANTIATE_TEST_SUITE_P(Rows, Resting,
                         testing::Values(RestCase{"OnTheFloor", "", 250, 6},
                                         RestCase{"OnRowsTwoToSix", "1 1 1 1 1", 125, 1},
                                         RestCase{"OnRowsFiveAndSix", "2 2", 200, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tick, CardTwoMovesTenPixelsInTheTickCardOneRests)
{
    auto form = PlayingForm({8, 1});
    SetColumn(*form, 1, "2 2");
    // A y of -200 marks a card that has settled and waits for the other one.
    ASSERT_GT(TickUntil(*form, [&] { return form->cardY[1] == -200; }), 0);
    EXPECT_EQ(form->cardY[2], 209) << "199 + 10: the lone-fall step already";
    EXPECT_FALSE(form->KeyPreview);
    // firstCard and lastCard bound the cards a tick moves, so equal values mean a lone fall.
    EXPECT_EQ(form->firstCard, 2);
    EXPECT_EQ(form->lastCard, 2);
    EXPECT_EQ(form->fallStep, 10);
}

TEST(Tick, BothCardsRestingInOneTickStartTheNextPairAtOnce)
{
    auto form = PlayingForm({4, 3});
    form->cardX[1] = 100;
    form->cardX[2] = 125;
    // At x 100 and 125 the cards are in columns 4 and 5, so their floor cells are 46 and 56. Both
    // columns are empty, which makes the cards rest in the same tick.
    ASSERT_GT(TickUntil(*form, [&] { return form->board[46] != game::kEmpty; }), 0);
    EXPECT_EQ(form->board[56], 3);
    EXPECT_EQ(form->cardY[1], -25);
    EXPECT_EQ(form->cardY[2], -25);
    EXPECT_EQ(form->cardX[1], 100) << "the next pair starts where the last one rested";
    EXPECT_EQ(form->firstCard, 1);
    EXPECT_EQ(form->lastCard, 2);
    EXPECT_TRUE(form->KeyPreview);
}

TEST(Tick, CardTwoRestingFirstLeavesCardOneFallingAlone)
{
    auto form = PlayingForm({4, 3});
    SetColumn(*form, 2, "1 1");
    ASSERT_GT(TickUntil(*form, [&] { return form->cardY[2] == -200; }), 0);
    EXPECT_EQ(form->cardY[1], 200) << "moved before card 2 in that tick, at the normal step";
    EXPECT_EQ(form->firstCard, 1);
    EXPECT_EQ(form->lastCard, 1);
}

// Steps above a row: at a score of 300 the normal step is 31 pixels a tick. Card 1 carries a 2.
TEST(Tick, RegressionFastStepsNeverPassATakenCellNorLeaveTheBoard)
{
    // In the board pictures a is card 1 and b is card 2. A picture of eight lines begins with the
    // row above the board, followed by rows 0 to 6.
    struct Case {
        const char* name;
        const char* board;
        int column;         // card 1's
        const char* after;  // that column once card 1 has come to rest
    };
    for (const Case& c : {Case{"OnTheFloor", R"(
                              . . . . b a)", 6, "2"},
                          Case{"OnRowFour", R"(
                              . . a b . .
                              . . . . . .
                              . . . . . .
                              . . . . . .
                              . . . . . .
                              . . 1 . . .
                              . . 1 . . .
                              . . 1 . . .)", 3, "2 1 1 1"},
                          Case{"OnRowTwoAtTheRightWall", R"(
                              . . . . b a
                              . . . . . .
                              . . . . . .
                              . . . . . 1
                              . . . . . 1
                              . . . . . 1
                              . . . . . 1
                              . . . . . 1)", 6, "2 1 1 1 1 1"},
                          Case{"OnRowSixAtTheLeftWall", R"(
                              a b . . . .
                              . . . . . .
                              . . . . . .
                              . . . . . .
                              . . . . . .
                              . . . . . .
                              . . . . . .
                              1 . . . . .)", 1, "2 1"}}) {
        SCOPED_TRACE(c.name);
        auto form = PlayingForm({2, 2});
        form->score = 300;
        // Setting the score does not change the step of the pair already in play, so it is taken
        // over by hand. At 31 pixels it exceeds the 25 of a row, so a single tick can jump over a
        // whole cell.
        form->fallStep = form->NormalFallStep();
        ASSERT_EQ(form->fallStep, 31);
        SetBoard(*form, c.board);
        ASSERT_GT(TickUntil(*form, [&] { return ColumnText(*form, c.column) == c.after; }), 0) << BoardText(*form);
        EXPECT_EQ(form->gameMode, 1);
    }
}

// With X held the pair falls 10 pixels a tick; moved beside a stack just above it, it must rest on it.
TEST(Tick, RegressionAFastCardMovedBesideAStackCannotFallIntoIt)
{
    auto form = PlayingForm({3, 5});
    SetBoard(*form, R"(
        . . . . . .
        . . . . . .
        . . . . . .
        . . . . . .
        . . . . . .
        . . . . . .
        . . a b . .
        . 6 . . . .)");
    // Row 5 covers y 225 to 249. One step of 10 leads to 253, inside row 6, where column 2 holds
    // the 6.
    form->cardY[1] = form->cardY[2] = 243;  // near the end of row 5
    // X stays down: releasing a key would bring back the normal step, and the jump into row 6
    // would not happen in the next tick.
    Press(*form, game::kKeyX);
    Press(*form, game::kKeyLeft);
    ASSERT_EQ(form->cardX[1], 50) << "row 5 beside the pair is free";
    form->Timer1_Timer();
    EXPECT_EQ(ColumnText(*form, 2), "3 6") << "card 1 rests on the 6, which stays:\n" << BoardText(*form);
}

// At 1 pixel a tick too: moved on the last pixel of a row, beside a stack whose top is the next row.
TEST(Tick, RegressionACardMovedOnARowsLastPixelCannotFallIntoTheStackBeside)
{
    auto form = PlayingForm({5, 4});
    SetBoard(*form, R"(
        . . . . . .
        . . . . . .
        . . . . . .
        . . . . . .
        . . a b . .
        . 1 . . . .
        . 2 . . . .
        . 3 . . . .)");
    // One more pixel gives y 200, the top of row 4, which is taken in column 2. The move itself is
    // allowed because row 3 is still free there.
    form->cardY[1] = form->cardY[2] = 199;  // the last pixel of row 3
    Press(*form, game::kKeyLeft);
    ASSERT_EQ(form->cardX[1], 50);
    form->Timer1_Timer();
    EXPECT_EQ(ColumnText(*form, 2), "5 1 2 3") << BoardText(*form);
}

TEST(GameOver, TheBoxWaitsThenTheWindowBlanksAndTheTitleReturns)
{
    auto form = ShownForm({5, 5, 9, 1});
    // Six digits fill rows 1 to 6, leaving row 0 as the one free cell. Starting at y 90, card 1
    // comes to rest there after a few ticks, and that ends the game.
    SetColumn(*form, 1, "1 1 1 1 1 1");
    form->cardY[1] = form->cardY[2] = 90;
    form->score = 3;
    std::optional<window::BoxText> box;
    int cardTwoWhenOpened = 0, cardTwoWhenClosing = 0;
    bool titleShownWhileOpen = true;
    int whiteWhileOpen = 0;
    // The poll is started before the key, since it must keep running while the box is open. The
    // first sighting of the box is kept in the optional, so the values are recorded and the
    // closing is scheduled once.
    window::Every poll(5ms, [&] {
        if (box || !(box = window::ShownBox()))
            return;
        cardTwoWhenOpened = form->cardY[2];
        titleShownWhileOpen = form->title.Visible();
        whiteWhileOpen = WhiteIn(Field(*form), window::Rect{0, 0, 100, 14});
        // The wait gives the timer a chance to tick behind the box; card 2's y is then compared
        // with its value at the first sighting.
        window::After(200ms, [&] {
            cardTwoWhenClosing = form->cardY[2];
            window::CloseBox(window::BoxClose::OkClicked);
        });
    });
    window::SendKeys(*form, {window::KeyDown(kAnyKey)});
    ASSERT_EQ(form->gameMode, 1);
    // A cardTwoWhenClosing of 0 stands for a box not yet closed, which works because card 2 is
    // already below y 90 by then. The limit on spins ends the loop if the box or the title does
    // not come.
    for (int spins = 0; spins < 400 && (cardTwoWhenClosing == 0 || form->gameMode != 0); ++spins)
        window::RunEventsFor(5ms);

    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, game::kGameOverTitle);
    EXPECT_EQ(box->text, "SCORE 3");
    EXPECT_FALSE(titleShownWhileOpen);
    EXPECT_GT(whiteWhileOpen, 0) << "the window is blanked only after the box closes";
    EXPECT_EQ(cardTwoWhenClosing, cardTwoWhenOpened) << "no tick while the box is open";
    EXPECT_EQ(form->board[10], game::kEmpty) << "the card that ended the game is not stored";
    EXPECT_EQ(form->gameMode, 0);
    EXPECT_EQ(form->Timer1.Interval(), 0);
    EXPECT_TRUE(form->title.Visible());
    EXPECT_EQ(form->score, 0);
    // The first pair took the two 5s, so the 9 shows that new digits were dealt for the next game.
    EXPECT_EQ(form->cardDigit[1], 9) << "a fresh pair";
    EXPECT_EQ(ColumnText(*form, 1), "");
    const window::Image field = Field(*form);
    EXPECT_EQ(WhiteIn(field, field.rect()), 0) << "score and digits blacked out";
    EXPECT_EQ(Pixel(field, 100, 124), kLineRed) << "the red line drawn again";

    window::SendKeys(*form, {window::KeyDown(kAnyKey)});
    EXPECT_EQ(form->gameMode, 1) << "the next key starts a new game";
}

TEST(LoneFall, KeysDoNotReachTheGame)
{
    auto form = PlayingForm({8, 1});
    SetColumn(*form, 1, "2 2");
    ASSERT_GT(TickUntil(*form, [&] { return form->cardY[1] == -200; }), 0);
    std::vector<window::KeyStroke> keys;
    for (const int key : {game::kKeyLeft, game::kKeyRight, game::kKeyZ, game::kKeyX})
        keys.insert(keys.end(), {window::KeyDown(key), window::KeyUp(key)});
    // With the pair at x 25 and 50, a move right or a swap would change the positions. X sets the
    // step to 10, which it already is, but a key release reaching the game would put it back to 1.
    window::SendKeys(*form, keys);
    EXPECT_EQ(form->cardX[1], 25);
    EXPECT_EQ(form->cardX[2], 50);
    EXPECT_EQ(form->fallStep, 10);
}

} // namespace
