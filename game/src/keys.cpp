#include "game/form1.h"
#include "geometry.h"

namespace game {

void Form1::Form_KeyDown(short& KeyCode, short& /*Shift*/)
{
    StartPlay(KeyCode);
    if (KeyCode == kKeyLeft && cardX[1] > 25 && cardX[2] > 25 && SideCellsFree(-1)) {
        cardX[1] -= 25;
        cardX[2] -= 25;
    }
    if (KeyCode == kKeyRight && cardX[1] < 150 && cardX[2] < 150 && SideCellsFree(+1)) {
        cardX[1] += 25;
        cardX[2] += 25;
    }
    if (KeyCode == kKeyX)
        fallStep = 10;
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
    if (cardY[1] < geometry::kBoardTop)
        return true;
    for (int k = 1; k <= 2; ++k) {
        const int cell = geometry::ColumnBase(cardX[k]) + geometry::RowOf(cardY[k]);
        if (Cell(cell + columnOffset * 10) != kEmpty)
            return false;
    }
    return true;
}

} // namespace game
