// The keys in play: sideways moves, the swap, the fast drop and the release.

#include <gtest/gtest.h>

#include <ostream>

#include "board_text.h"
#include "forms.h"

namespace {

using namespace testing_support;

// A sideways move drawn as the board before and after the key: the line above the board, then rows 0
// to 6; "a" and "b" are card 1 and card 2, digits are settled cards.
struct MoveCase {
    const char* name;
    short key;
    // Row r covers y 100 + 25 * r up to 24 pixels further: 160 lies in row 2, 99 is the last pixel
    // above the board and 100 the first of row 0.
    int y;  // both cards' top edge: where in its row, or how far above the board, the pair is
    // The left half of each line is the board before the key, the right half the board expected
    // after it.
    const char* boards;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing case, in
// place of a dump of its bytes.
void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name << ": key " << c.key << ", y " << c.y;
}

class SidewaysMove : public testing::TestWithParam<MoveCase> {};

// The row of the pair's top edge decides what blocks it. At y 160 the cards already reach down
// into row 3, yet a stack that starts there does not stop them, while one that starts in row 2
// does.
TEST_P(SidewaysMove, StaysBetweenTheWallsAndPastFreeCellsOnly)
{
    const MoveCase& c = GetParam();
    const auto [before, after] = BeforeAndAfter(c.boards);
    auto form = PlayingForm();
    SetBoard(*form, before);
    // The picture gives the row and the case gives the exact pixel within it. The assertion that
    // follows makes sure the two agree before the key is pressed, so a badly drawn case fails
    // there and not as a wrong move.
    form->cardY[1] = form->cardY[2] = c.y;
    ASSERT_EQ(BoardText(*form), before);
    Press(*form, c.key);
    EXPECT_EQ(BoardText(*form), after);
    EXPECT_EQ(form->cardY[1], c.y) << "nothing else changes";
}

// Blocked moves are tested in both directions, because the card that meets the obstacle differs:
// card 2 leads to the right and card 1 to the left. The wall cases are repeated with the cards
// swapped, so the limits must hold for whichever card is on the outside. The function at the end
// takes each test's name from its case, so the names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, SidewaysMove,
    testing::Values(MoveCase{"LeftWall", game::kKeyLeft, 10, R"(
                        a b . . . .    a b . . . .)"},
                    MoveCase{"LeftWallSwapped", game::kKeyLeft, 10, R"(
                        b a . . . .    b a . . . .)"},
                    MoveCase{"RightWall", game::kKeyRight, 10, R"(
                        . . . . a b    . . . . a b)"},
                    MoveCase{"RightWallSwapped", game::kKeyRight, 10, R"(
                        . . . . b a    . . . . b a)"},
                    MoveCase{"LeftIntoFreeCells", game::kKeyLeft, 160, R"(
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . a b . .    . a b . . .)"},
                    MoveCase{"RightIntoFreeCells", game::kKeyRight, 160, R"(
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . a b . .    . . . a b .)"},
                    MoveCase{"RightBlockedBesideCardTwo", game::kKeyRight, 160, R"(
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . a b 1 .    . . a b 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .)"},
                    MoveCase{"LeftBlockedBesideCardOne", game::kKeyLeft, 160, R"(
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . 1 a b . .    . 1 a b . .
                        . 1 . . . .    . 1 . . . .
                        . 1 . . . .    . 1 . . . .
                        . 1 . . . .    . 1 . . . .
                        . 1 . . . .    . 1 . . . .)"},
                    MoveCase{"LowerStackDoesNotBlock", game::kKeyRight, 160, R"(
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . . . . .    . . . . . .
                        . . a b . .    . . . a b .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .)"},
                    // Above row 0 the pair passes over anything; at its first pixel it no longer does.
                    MoveCase{"AboveTheBoardPassesOver", game::kKeyRight, 99, R"(
                        . . a b . .    . . . a b .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .)"},
                    MoveCase{"AtRowZeroIsBlocked", game::kKeyRight, 100, R"(
                        . . . . . .    . . . . . .
                        . . a b 1 .    . . a b 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .
                        . . . . 1 .    . . . . 1 .)"},
                    MoveCase{"OtherKeysDoNotMove", short{38}, 10, R"(
                        . . a b . .    . . a b . .)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, RegressionTwoQuickPressesCannotWalkIntoATakenCell)
{
    auto form = PlayingForm();
    form->cardX[1] = 75;
    form->cardX[2] = 100;
    // 149 is the last pixel of row 1, so the tick below brings the pair to 150, the first pixel of
    // row 2, where column 6 is taken.
    form->cardY[1] = form->cardY[2] = 149;
    SetColumn(*form, 6, "1 1 1 1 1");  // rows 2 to 6
    form->Timer1_Timer();               // the tick sees the pair in columns 3 and 4, row 2
    ASSERT_EQ(form->cardY[1], 150);
    // No tick runs between the two presses. The first takes the pair to columns 4 and 5; the
    // second would take card 2 to x 150, column 6, and must be refused. That works only if the
    // move looks at where the cards are now and not at the columns the last tick recorded.
    Press(*form, game::kKeyRight);
    Press(*form, game::kKeyRight);
    EXPECT_EQ(form->cardX[1], 100);
    EXPECT_EQ(form->cardX[2], 125) << "column 6 is taken in this row";
    // Another tick, since a card inside a taken cell would do its damage when it settles and not
    // when it moves.
    form->Timer1_Timer();
    EXPECT_EQ(ColumnText(*form, 6), "1 1 1 1 1") << "no digit overwritten";
}

TEST(Keys, RegressionAMoveBeforeTheFirstTickOfALaterGameReadsNoStaleCell)
{
    auto form = ShownForm();
    // A landing cell is the column base plus the row, so 66 is row 6 of column 6 and 60 is that
    // column's base. A move that relied on these would judge the pair by column 6, though it
    // stands in columns 1 and 2.
    form->landingCell = {0, 66, 66};  // as a game that ended in column 6 leaves them
    form->columnBase = {0, 60, 60};
    form->InitGame();
    Press(*form, kAnyKey);
    // Pressed before any tick has had the chance to work out the cells for the new pair.
    Press(*form, game::kKeyRight);
    EXPECT_EQ(form->cardX[1], 50);
    EXPECT_EQ(form->cardX[2], 75);
}

TEST(Keys, SwapExchangesPlacesAndTwiceRestores)
{
    auto form = PlayingForm({3, 8});
    form->cardX[1] = 75;
    form->cardX[2] = 100;
    form->cardY[1] = form->cardY[2] = 40;
    // The swap exchanges the x positions and leaves the digits alone, so the 3 moves to column 4
    // because its card does.
    Press(*form, game::kKeyZ);
    EXPECT_EQ(form->cardX[1], 100);
    EXPECT_EQ(form->cardX[2], 75);
    EXPECT_EQ(form->cardX[3], 75) << "scratch keeps card 1's former place";
    EXPECT_EQ(form->cardDigit[1], 3) << "digits stay with their cards";
    Press(*form, game::kKeyZ);
    EXPECT_EQ(form->cardX[1], 75);
    EXPECT_EQ(form->cardX[2], 100);
    EXPECT_EQ(form->cardY[1], 40);
    EXPECT_EQ(form->cardY[2], 40);
}

TEST(Keys, XDropsFastUntilAnyKeyIsReleased)
{
    struct Case {
        const char* name;
        int score;
        short released;
        // What the step must return to: score / 10 + 1, so 15 gives 2 and 120 gives 13.
        int normalStep;
    };
    // At 100 and more the normal step exceeds 10, so X then slows the pair: kept as it is.
    for (const Case& c : {Case{"XReleased", 0, game::kKeyX, 1}, Case{"LeftReleasedAtFifteen", 15, game::kKeyLeft, 2},
                          Case{"OtherKeyReleased", 0, short{65}, 1}, Case{"XSlowerThanNormal", 120, game::kKeyX, 13}}) {
        SCOPED_TRACE(c.name);
        auto form = PlayingForm();
        // Setting the score leaves the fall step as it was; the new normal step is worked out when
        // the key is released.
        form->score = c.score;
        Press(*form, game::kKeyX);
        EXPECT_EQ(form->fallStep, game::kFastStep);
        // A held key sends repeated presses, and these must neither add to the step nor switch it
        // back.
        Press(*form, game::kKeyX);  // a repeat
        EXPECT_EQ(form->fallStep, game::kFastStep);
        // The released key need not be X: letting go of an arrow ends the fast drop as well.
        Release(*form, c.released);
        EXPECT_EQ(form->fallStep, c.normalStep);
    }
}

TEST(Keys, AMoveShowsFromTheNextTickOn)
{
    auto form = PlayingForm();
    Press(*form, game::kKeyRight);
    form->Timer1_Timer();
    // The column bases are worked out in the tick from the cards' x: 50 is column 2, base 20, and
    // 75 is column 3, base 30.
    EXPECT_EQ(form->columnBase[1], 20);
    EXPECT_EQ(form->columnBase[2], 30);
}

} // namespace
