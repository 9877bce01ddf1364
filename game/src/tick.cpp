#include <algorithm>

#include "game/form1.h"
#include "game/screens.h"
#include "geometry.h"

namespace game {

using geometry::ColumnBase;
using geometry::RowOf;
using window::RGB;

namespace {

constexpr int kNeverRestsAtOrAbove = 75;
constexpr int kGameOverBelow = 125;
constexpr int kParked = -200;

} // namespace

void Form1::Timer1_Timer()
{
    CurrentX = 0;
    CurrentY = 0;
    FontSize = 10;
    Print(kScoreLabel + window::NumberText(score));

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

// Moves card j down by fallStep and tests for rest as it goes. The fall stops at the end of each row,
// so that no card passes a taken cell: not with a step larger than a row, and not after a sideways
// move or a swap that put it right above a taken cell. True when it has come to rest.
bool Form1::Fall(int j)
{
    int remaining = fallStep;
    bool moved = false;
    for (;;) {
        columnBase[j] = ColumnBase(cardX[j]);
        landingCell[j] = columnBase[j] + RowOf(cardY[j]);
        const bool aboveTaken = cardY[j] > kNeverRestsAtOrAbove && Cell(landingCell[j] + 1) != kEmpty;
        const int rowEnd = kBoardTop + kRowHeight * (RowOf(cardY[j]) + 1) - 1;  // last y of its row
        // Before moving, a card rests only where its next pixel would enter the taken cell.
        if (aboveTaken && (moved || cardY[j] == rowEnd))
            return true;
        if (moved && remaining == 0)
            return false;
        const int step = std::min(remaining, (cardY[j] < rowEnd ? rowEnd : rowEnd + kRowHeight) - cardY[j]);
        remaining -= step;
        cardY[j] += step;
        moved = true;
    }
}

void Form1::Settle(int j)
{
    CurrentX = static_cast<float>(cardX[j]);
    CurrentY = static_cast<float>(kBoardTop + kRowHeight * RowOf(cardY[j]));  // the row's top, not the card's
    FontSize = 18;
    Print(cardDigit[j]);
    Cell(landingCell[j]) = cardDigit[j];

    int total = 0;
    for (int row = 0; row < kRows; ++row)
        total += Cell(columnBase[j] + row);
    if (total % 10 == 0) {
        ++score;
        for (int row = 0; row < kRows; ++row)
            Cell(columnBase[j] + row) = kEmpty;
        Line(cardX[j], 126, cardX[j] + 24, 300, RGB(0, 0, 0), window::LineShape::Box);
    }

    cardDigit[j] = window::Floor(window::NextRandom() * 10.0);

    const int other = 3 - j;
    if (cardY[other] > 0) {
        // The other card falls on alone, fast and out of the player's hands.
        cardY[j] = kParked;
        KeyPreview = false;
        fallStep = kFastStep;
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
    window::ShowMessageBox(kScoreLabel + window::NumberText(score), window::MessageBoxButtons::OkOnly, kGameOverTitle);
    Line(0, 0, 300, 300, RGB(0, 0, 0), window::LineShape::Box);
    gameMode = 0;
    Timer1.SetInterval(0);
    InitGame();
}

} // namespace game
