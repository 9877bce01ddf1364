#pragma once
// The play field's geometry in Form1's pixels: columns 25 wide from x = 25, rows 25 high from y = 100.

#include <window/values.h>

namespace game::geometry {

inline constexpr int kBoardTop = 100;
inline constexpr int kRowHeight = 25;
inline constexpr int kColumnWidth = 25;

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
