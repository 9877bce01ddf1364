/*
 * Switches between title and help with one button, whose caption is the state: the help caption
 * draws the help, the back caption runs InitGame, which sets the help caption again.
 */
#include "game/form1.h"
#include "game/screens.h"

namespace game {

void Form1::Command1_Click()
{
    if (Command1.Caption() == kBackCaption) {
        InitGame();
        return;
    }
    if (Command1.Caption() == kHelpCaption)
        DrawHelpScreen();
}

void Form1::DrawHelpScreen()
{
    title.Cls();
    title.FontSize = 10;
    Command1.SetCaption(kBackCaption);
    for (const HelpRow& row : kHelpScreen) {
        title.CurrentX = 0;
        title.CurrentY = row.y;
        title.ForeColor = window::RGB(255, 255, 255);
        title.Print(row.text);
    }
}

} // namespace game
