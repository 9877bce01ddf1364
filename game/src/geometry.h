#pragma once
// Where a card stands on the board, from its place in Form1's pixels.

#include <window/values.h>

#include "game/board.h"

namespace game::geometry {

// Board index of row 0 of the column whose left edge is x.
constexpr int ColumnBase(int x)
{
    return window::FloorDiv(x * 10, kColumnWidth);
}

// Row that holds y, floored: -1 for 75 <= y < 100.
constexpr int RowOf(int y)
{
    return window::FloorDiv(y - kBoardTop, kRowHeight);
}

} // namespace game::geometry
