#pragma once
// The board written as text: a column as "9 8 3", or the whole field as a picture.

#include <string>
#include <string_view>
#include <utility>

#include <game/form1.h>

namespace testing_support {

// Stacks the digits of "9 8 3" on the floor of a column, top to bottom (3 lands in row 6).
void SetColumn(game::Form1& form, int column, std::string_view digits);

// The settled digits of a column, top to bottom, as "9 8 3"; "" when it is empty.
std::string ColumnText(const game::Form1& form, int column);

// The field as a picture: a line for the space above the board, then rows 0 to 6, each with the cells
// of columns 1 to 6 apart by blanks: "." empty, a digit, "a" and "b" where card 1 and card 2 stand.
//   . . a b . .      <- above the board
//   . . . . . .      <- row 0
//   ...
std::string BoardText(const game::Form1& form);

// Sets the board's digits and the cards' places from such a picture; a card in a row of the board
// stands at that row's top, a card above it where a new pair starts. Rows left out at the bottom are
// empty; blank lines and indents are passed over.
void SetBoard(game::Form1& form, std::string_view picture);

// Two pictures drawn side by side ("before   after") taken apart, each in BoardText's form, rows left
// out at the bottom empty.
std::pair<std::string, std::string> BeforeAndAfter(std::string_view pictures);

} // namespace testing_support
