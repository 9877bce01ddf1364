/*
 * Sets up a game and starts it. InitGame, run on load, after a game over and on leaving the help,
 * puts the shared state back to title mode. StartPlay then hides the title panel and starts
 * Timer1, whose ticks move the cards.
 */
#include "game/form1.h"

#include <cassert>

#include "game/screens.h"
#include "geometry.h"

namespace game {

using window::RGB;

int& Form1::Cell(int index)
{
    assert(index >= 0 && index < static_cast<int>(board.size()));
    return board[static_cast<std::size_t>(index)];
}

int Form1::NormalFallStep() const
{
    // One pixel a tick more for every ten points: scores 0 to 9 give 1, 10 gives 2.
    return window::FloorDiv(10 + score, 10);
}

void Form1::Form_Load()
{
    InitGame();
}

void Form1::InitGame()
{
    window::SeedRandom();
    cardX[1] = kLeftWall;
    cardY[1] = kNewPairY;
    cardX[2] = kLeftWall + kColumnWidth;
    cardY[2] = kNewPairY;
    cardDigit[1] = window::Floor(window::NextRandom() * 10.0);
    cardDigit[2] = window::Floor(window::NextRandom() * 10.0);
    score = 0;
    fallStep = 1;
    firstCard = 1;
    lastCard = 2;
    gameMode = 0;
    KeyPreview = true;
    // Command1_Click decides by this caption, so the next click opens the help.
    Command1.SetCaption(kHelpCaption);
    for (int column = 0; column <= 6; ++column)
        for (int row = 0; row < kRows; ++row)
            Cell(CellIndex(column, row)) = kEmpty;
    Line(0, 124, 300, 124, RGB(255, 100, 100));
    title.SetVisible(true);
    title.SetHeight(310);
    title.SetWidth(360);
    title.Move(-1, -1);
    title.SetBackColor(RGB(0, 0, 0));
    title.FontSize = 30;
    title.AutoRedraw = true;
    DrawTitleScreen();
}

void Form1::DrawTitleScreen()
{
    for (const TitleRow& row : kTitleScreen) {
        title.CurrentX = row.x;
        title.CurrentY = row.y;
        title.FontSize = row.fontSize;
        title.ForeColor = row.colour;
        title.Print(row.text);
    }
}

// Form_KeyDown calls this for each key; in play mode it leaves KeyCode as it is, so the key still
// steers.
void Form1::StartPlay(short& KeyCode)
{
    if (gameMode != 0)
        return;
    title.SetVisible(false);
    KeyCode = 0;  // the key that starts play does nothing else
    gameMode = 1;
    Timer1.SetInterval(1);
}

} // namespace game
