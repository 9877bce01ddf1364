#include <array>

#include "game/form1.h"

namespace game {

namespace {

constexpr char kHelpCaption[] = "遊び方";
constexpr char kBackCaption[] = "戻る";

} // namespace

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
    struct Row {
        float y;
        const char* text;
    };
    // The dashes are ASCII hyphens, the "１" before the ASCII "0" is full-width, "ｚ" and "ｘ" are full-width.
    static constexpr std::array<Row, 9> rows{{
        {30, "遊び方"},
        {50, "上から落ちてくるカ-ドを操作して縦の"},
        {65, "列の数を足した合計数の下１桁が0に"},
        {80, "なる様にして下さい。"},
        {95, "上の線を越えるとゲ-ムオ-バ-です。"},
        {135, "操作方法"},
        {150, "「←」「→」で左右に移動"},
        {165, "「ｚ」で左右の数を交換"},
        {180, "「ｘ」で急降下"},
    }};
    title.Cls();
    title.FontSize = 10;
    Command1.SetCaption(kBackCaption);
    for (const Row& row : rows) {
        title.CurrentX = 0;
        title.CurrentY = row.y;
        title.ForeColor = window::RGB(255, 255, 255);
        title.Print(row.text);
    }
}

} // namespace game
