/*
 * Converts between a form's state and a text picture, so that positions can be set up and compared
 * as plain strings. A picture has one line above the board, then one per row from the top: dots
 * for empty cells, digits for filled ones, a and b for cards 1 and 2. SetBoard parses it through
 * Lines into board, cardX and cardY, and BoardText reads those fields back through LineOf.
 * BeforeAndAfter needs no form and only splits pictures drawn side by side.
 */
#include "board_text.h"

#include <sstream>
#include <vector>

namespace testing_support {
namespace {

constexpr int kColumns = 6;
using game::kBoardTop;
using game::kColumnWidth;
using game::kRowHeight;

// The picture's lines that hold cells, each as its cells' characters.
std::vector<std::string> Lines(std::string_view picture)
{
    std::vector<std::string> lines;
    std::istringstream in{std::string(picture)};
    for (std::string line; std::getline(in, line);) {
        std::string cells;
        for (const char c : line)
            if (c != ' ')
                cells += c;
        if (!cells.empty())
            lines.push_back(cells);
    }
    return lines;
}

// The picture's line (0 above the board, 1 + row within it) that shows a card at y, or -1 for none:
// a card parked far above the field shows nowhere.
int LineOf(int y)
{
    if (y < game::kNewPairY)
        return -1;
    if (y < kBoardTop)
        return 0;
    return 1 + (y - kBoardTop) / kRowHeight;
}

} // namespace

void SetColumn(game::Form1& form, int column, std::string_view digits)
{
    std::vector<int> values;
    std::istringstream in{std::string(digits)};
    for (int digit = 0; in >> digit;)
        values.push_back(digit);
    for (int row = 0; row < game::kRows; ++row)
        form.board[game::CellIndex(column, row)] = game::kEmpty;
    // The values fill the bottom of the column, so three of them start at row kRows - 3. More than
    // kRows values would make this negative.
    int row = game::kRows - static_cast<int>(values.size());
    for (const int digit : values)
        form.board[game::CellIndex(column, row++)] = digit;
}

std::string ColumnText(const game::Form1& form, int column)
{
    std::string text;
    for (int row = 0; row < game::kRows; ++row) {
        const int cell = form.board[game::CellIndex(column, row)];
        if (cell == game::kEmpty)
            continue;
        if (!text.empty())
            text += ' ';
        text += std::to_string(cell);
    }
    return text;
}

std::string BoardText(const game::Form1& form)
{
    std::vector<std::string> lines(1 + game::kRows, std::string(kColumns, '.'));
    for (int row = 0; row < game::kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            if (const int cell = form.board[game::CellIndex(column, row)]; cell != game::kEmpty)
                lines[1 + row][column - 1] = static_cast<char>('0' + cell);
    // Cards are drawn after the cells, so a letter hides the digit beneath it, and b hides a where
    // both fall on one spot.
    for (const int j : {1, 2}) {
        const int line = LineOf(form.cardY[j]);
        const int column = form.cardX[j] / kColumnWidth;
        if (line >= 0 && line < static_cast<int>(lines.size()) && column >= 1 && column <= kColumns)
            lines[line][column - 1] = j == 1 ? 'a' : 'b';
    }
    std::string text;
    for (const std::string& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            text += (i ? " " : "") + std::string(1, line[i]);
        text += '\n';
    }
    return text;
}

// The first line holding any cells is taken as the one above the board, so a picture must spell it
// out even when nothing is there. Lines and cells left out become empty, while a card whose letter
// is missing keeps its former position.
void SetBoard(game::Form1& form, std::string_view picture)
{
    const std::vector<std::string> lines = Lines(picture);
    for (int column = 1; column <= kColumns; ++column)
        SetColumn(form, column, "");
    for (int line = 0; line < static_cast<int>(lines.size()) && line <= game::kRows; ++line)
        for (int column = 1; column <= kColumns && column <= static_cast<int>(lines[line].size()); ++column) {
            const char c = lines[line][column - 1];
            const int row = line - 1;
            if (row >= 0)
                form.board[game::CellIndex(column, row)] = c >= '0' && c <= '9' ? c - '0' : game::kEmpty;
            if (c == 'a' || c == 'b') {
                const int j = c == 'a' ? 1 : 2;
                form.cardX[j] = column * kColumnWidth;
                form.cardY[j] = row < 0 ? game::kNewPairY : kBoardTop + kRowHeight * row;
            }
        }
}

std::pair<std::string, std::string> BeforeAndAfter(std::string_view pictures)
{
    std::pair<std::string, std::string> halves;
    std::vector<std::string> lines = Lines(pictures);
    // Gives both halves the 1 + kRows lines that BoardText writes. A line of 12 cells then splits
    // into cells 0 to 5 and 6 to 11.
    lines.resize(1 + game::kRows, std::string(2 * kColumns, '.'));
    for (const std::string& cells : lines) {
        const std::size_t half = cells.size() / 2;
        for (std::size_t i = 0; i < half; ++i) {
            halves.first += (i ? " " : "") + std::string(1, cells[i]);
            halves.second += (i ? " " : "") + std::string(1, cells[half + i]);
        }
        halves.first += '\n';
        halves.second += '\n';
    }
    return halves;
}

} // namespace testing_support
