#include "game/form1.h"
#include "geometry.h"

namespace game {

void Form1::Form_KeyDown(short& KeyCode, short& /*Shift*/)
{
    StartPlay(KeyCode);

    if (KeyCode == kKeyLeft && cardX[1] > kLeftWall && cardX[2] > kLeftWall && SideCellsFree(-1)) {
        cardX[1] -= kColumnWidth;
        cardX[2] -= kColumnWidth;
    }
    if (KeyCode == kKeyRight && cardX[1] < kRightWall && cardX[2] < kRightWall && SideCellsFree(+1)) {
        cardX[1] += kColumnWidth;
        cardX[2] += kColumnWidth;
    }
    if (KeyCode == kKeyX)
        fallStep = kFastStep;
    if (KeyCode == kKeyZ) {
        cardX[3] = cardX[1];
        cardX[1] = cardX[2];
        cardX[2] = cardX[3];
        cardY[3] = cardY[1];
        cardY[1] = cardY[2];
        cardY[2] = cardY[3];
    }
}

void Form1::Form_KeyUp(short& /*KeyCode*/, short& /*Shift*/)
{
    fallStep = NormalFallStep();
}

// True when the pair may move one column over: it is still above the board, or the cells beside
// both cards are empty. The cells are those where the cards stand now, not where the last tick saw
// them, so that two presses within one tick cannot walk a card into a taken cell.
bool Form1::SideCellsFree(int columnOffset)
{
    if (cardY[1] < kBoardTop)
        return true;
    for (int j = 1; j <= 2; ++j) {
        const int cell = geometry::ColumnBase(cardX[j]) + geometry::RowOf(cardY[j]);
        if (Cell(cell + CellIndex(columnOffset, 0)) != kEmpty)
            return false;
    }
    return true;
}

} // namespace game
