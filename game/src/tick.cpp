#include <algorithm>

#include "game/form1.h"

namespace game {

using window::FloorDiv;
using window::RGB;

namespace {

constexpr int kRowHeight = 25;
constexpr int kBoardTop = 100;
constexpr int kNeverRestsAtOrAbove = 75;
constexpr int kGameOverBelow = 125;
constexpr int kParked = -200;
constexpr int kNewPairY = -25;
constexpr int kLoneFallStep = 10;

int ColumnBase(int x)
{
    return FloorDiv(x * 10, 25);
}

int RowOf(int y)
{
    return FloorDiv(y - kBoardTop, kRowHeight);
}

} // namespace

void Form1::Timer1_Timer()
{
    CurrentX = 0;
    CurrentY = 0;
    FontSize = 10;
    Print("SCORE" + window::NumberText(score));

    // Read once: a card that settles changes the range from the next tick on.
    const int first = firstCard;
    const int last = lastCard;
    for (int j = first; j <= last; ++j) {
        card(j).CurrentX = -50;
        card(j).CurrentY = 0;
        card(j).Print(cardDigit[j]);
        const bool resting = Fall(j);
        card(j).Move(cardX[j], cardY[j]);
        if (!resting)
            continue;
        if (cardY[j] < kGameOverBelow) {
            GameOver();
            return;
        }
        Settle(j);
    }
}

// Moves card j down by fallStep in steps of at most one row, testing for rest after each, so that
// no step larger than a row carries it past a taken cell. True when it has come to rest.
bool Form1::Fall(int j)
{
    int remaining = fallStep;
    do {
        const int step = std::min(remaining, kRowHeight);
        remaining -= step;
        cardY[j] += step;
        columnBase[j] = ColumnBase(cardX[j]);
        landingCell[j] = columnBase[j] + RowOf(cardY[j]);
        if (cardY[j] > kNeverRestsAtOrAbove && Cell(landingCell[j] + 1) != kEmpty)
            return true;
    } while (remaining > 0);
    return false;
}

void Form1::Settle(int j)
{
    CurrentX = static_cast<float>(cardX[j]);
    CurrentY = static_cast<float>(kBoardTop + kRowHeight * RowOf(cardY[j]));  // the row's top, not the card's
    FontSize = 18;
    Print(cardDigit[j]);
    Cell(landingCell[j]) = cardDigit[j];

    int total = 0;
    for (int row = 0; row <= 6; ++row)
        total += Cell(columnBase[j] + row);
    if (total % 10 == 0) {
        ++score;
        for (int row = 0; row <= 6; ++row)
            Cell(columnBase[j] + row) = kEmpty;
        Line(cardX[j], 126, cardX[j] + 24, 300, RGB(0, 0, 0), window::LineShape::Box);
    }

    cardDigit[j] = window::Floor(window::NextRandom() * 10.0);

    const int other = 3 - j;
    if (cardY[other] > 0) {
        // The other card falls on alone, fast and out of the player's hands.
        cardY[j] = kParked;
        KeyPreview = false;
        fallStep = kLoneFallStep;
        firstCard = other;
        lastCard = other;
    } else {
        cardY[j] = kNewPairY;
        cardY[other] = kNewPairY;
        KeyPreview = true;
        fallStep = NormalFallStep();
        firstCard = 1;
        lastCard = 2;
    }
}

void Form1::GameOver()
{
    window::ShowMessageBox("SCORE" + window::NumberText(score), window::MessageBoxButtons::OkOnly, "GAME OVER");
    Line(0, 0, 300, 300, RGB(0, 0, 0), window::LineShape::Box);
    gameMode = 0;
    Timer1.SetInterval(0);
    InitGame();
}

} // namespace game
