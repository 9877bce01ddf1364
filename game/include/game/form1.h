#pragma once
// Form1: the window that owns the whole game state and carries the game in its event handlers.

#include <array>

#include <window/form.h>

#include "game/board.h"
#include "game/facts.h"

namespace game {

class Form1 : public window::Form {
public:
    Form1() : Form(kForm1Design) {}

    // Per-card fields use entries 1 and 2; entry 3 of cardX and cardY is the swap's scratch.
    std::array<int, 4> cardX{};
    std::array<int, 4> cardY{};
    std::array<int, 3> cardDigit{};
    // Indexed by CellIndex; rows 0..6 of columns 0..6 are written, the rest stay 0 and are the floor.
    std::array<int, 68> board{};
    int score = 0;
    std::array<int, 3> landingCell{};
    int fallStep = 0;
    std::array<int, 3> columnBase{};
    int firstCard = 0;
    int lastCard = 0;
    int gameMode = 0;  // 0 title mode, 1 play mode

    void InitGame();
    void StartPlay(short& KeyCode);
    int NormalFallStep() const;

    void Form_Load() override;
    void Form_KeyDown(short& KeyCode, short& Shift) override;
    void Form_KeyUp(short& KeyCode, short& Shift) override;
    void Command1_Click() override;
    void Timer1_Timer() override;

private:
    int& Cell(int index);
    bool Fall(int j);
    void Settle(int j);
    void GameOver();
    bool SideCellsFree(int columnOffset);
    void DrawTitleScreen();
    void DrawHelpScreen();
};

} // namespace game
