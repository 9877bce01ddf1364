// The keys in play: sideways moves, the swap, the fast drop and the release.

#include <gtest/gtest.h>

#include "board_text.h"

namespace {

using namespace testing_support;

struct MoveCase {
    const char* name;
    int x1, x2, y;       // the pair before the key
    int column;          // a column to stack digits in, 0 for none
    const char* digits;  // top to bottom, on that column's floor
    short key;
    int movedX1, movedX2;
};

class SidewaysMove : public testing::TestWithParam<MoveCase> {};

TEST_P(SidewaysMove, StaysBetweenTheWallsAndPastFreeCellsOnly)
{
    const MoveCase& c = GetParam();
    auto form = PlayingForm();
    form->cardX[1] = c.x1;
    form->cardX[2] = c.x2;
    form->cardY[1] = form->cardY[2] = c.y;
    if (c.column != 0)
        SetColumn(*form, c.column, c.digits);
    Press(*form, c.key);
    EXPECT_EQ(form->cardX[1], c.movedX1);
    EXPECT_EQ(form->cardX[2], c.movedX2);
    EXPECT_EQ(form->cardY[1], c.y) << "nothing else changes";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SidewaysMove,
    testing::Values(MoveCase{"LeftWall", 25, 50, 10, 0, "", game::kKeyLeft, 25, 50},
                    MoveCase{"LeftWallSwapped", 50, 25, 10, 0, "", game::kKeyLeft, 50, 25},
                    MoveCase{"RightWall", 125, 150, 10, 0, "", game::kKeyRight, 125, 150},
                    MoveCase{"RightWallSwapped", 150, 125, 10, 0, "", game::kKeyRight, 150, 125},
                    MoveCase{"LeftIntoFreeCells", 75, 100, 160, 0, "", game::kKeyLeft, 50, 75},
                    MoveCase{"RightIntoFreeCells", 75, 100, 160, 0, "", game::kKeyRight, 100, 125},
                    // y 160 is row 2; column 5 taken up to row 2 blocks the whole pair.
                    MoveCase{"RightBlockedBesideCardTwo", 75, 100, 160, 5, "1 1 1 1 1", game::kKeyRight, 75, 100},
                    MoveCase{"LeftBlockedBesideCardOne", 75, 100, 160, 2, "1 1 1 1 1", game::kKeyLeft, 75, 100},
                    MoveCase{"LowerStackDoesNotBlock", 75, 100, 160, 5, "1 1 1 1", game::kKeyRight, 100, 125},
                    // Above row 0 the pair passes over anything.
                    MoveCase{"AboveTheBoardPassesOver", 75, 100, 99, 5, "1 1 1 1 1 1 1", game::kKeyRight, 100, 125},
                    MoveCase{"AtRowZeroIsBlocked", 75, 100, 100, 5, "1 1 1 1 1 1 1", game::kKeyRight, 75, 100},
                    MoveCase{"OtherKeysDoNotMove", 75, 100, 10, 0, "", short{38}, 75, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, RegressionTwoQuickPressesCannotWalkIntoATakenCell)
{
    auto form = PlayingForm();
    form->cardX[1] = 75;
    form->cardX[2] = 100;
    form->cardY[1] = form->cardY[2] = 149;
    SetColumn(*form, 6, "1 1 1 1 1");  // rows 2 to 6
    form->Timer1_Timer();               // the tick sees the pair in columns 3 and 4, row 2
    ASSERT_EQ(form->cardY[1], 150);
    Press(*form, game::kKeyRight);
    Press(*form, game::kKeyRight);
    EXPECT_EQ(form->cardX[1], 100);
    EXPECT_EQ(form->cardX[2], 125) << "column 6 is taken in this row";
    form->Timer1_Timer();
    EXPECT_EQ(ColumnText(*form, 6), "1 1 1 1 1") << "no digit overwritten";
}

TEST(Keys, RegressionAMoveBeforeTheFirstTickOfALaterGameReadsNoStaleCell)
{
    auto form = ShownForm();
    form->landingCell = {0, 66, 66};  // as a game that ended in column 6 leaves them
    form->columnBase = {0, 60, 60};
    form->InitGame();
    Press(*form, 32);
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
        int score;
        short released;
        int normalStep;
    };
    // At 100 and more the normal step exceeds 10, so X then slows the pair: kept as it is.
    for (const Case& c : {Case{0, game::kKeyX, 1}, Case{15, game::kKeyLeft, 2}, Case{0, short{65}, 1},
                          Case{120, game::kKeyX, 13}}) {
        auto form = PlayingForm();
        form->score = c.score;
        Press(*form, game::kKeyX);
        EXPECT_EQ(form->fallStep, 10) << c.score;
        Press(*form, game::kKeyX);  // a repeat
        EXPECT_EQ(form->fallStep, 10);
        Release(*form, c.released);
        EXPECT_EQ(form->fallStep, c.normalStep) << c.score;
    }
}

TEST(Keys, AMoveShowsFromTheNextTickOn)
{
    auto form = PlayingForm();
    Press(*form, game::kKeyRight);
    form->Timer1_Timer();
    EXPECT_EQ(form->columnBase[1], 20);
    EXPECT_EQ(form->columnBase[2], 30);
}

} // namespace
