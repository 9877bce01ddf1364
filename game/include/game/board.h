#pragma once
// The play field as the game and its tests name it: cells, walls and the steps of the fall, in Form1's pixels.

namespace game {

// Column c covers x = 25c to 25c + 24, row r covers y = 100 + 25r to 124 + 25r.
inline constexpr int kColumnWidth = 25;
inline constexpr int kRowHeight = 25;
inline constexpr int kBoardTop = 100;

// A board cell's value when it is empty; 0..9 is a settled digit.
inline constexpr int kEmpty = 10;

// Rows 0..6 from the top; row 7 of every column is never written and is the floor.
inline constexpr int kRows = 7;

// The board index of a cell: columns 1..6 are the play field, 0 and 7 lie beyond its walls.
constexpr int CellIndex(int column, int row)
{
    return column * 10 + row;
}

// The left edges between which the pair moves: column 1 and column 6.
inline constexpr int kLeftWall = 25;
inline constexpr int kRightWall = 150;

// Where a new pair starts: just above the field.
inline constexpr int kNewPairY = -25;

// Pixels a tick while X is held, and while one card falls alone.
inline constexpr int kFastStep = 10;

} // namespace game
