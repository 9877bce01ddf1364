#pragma once
// The game's texts: the title and help screens, where they stand on the title panel, the score line and
// the GAME OVER box; the captions are among the game's facts.

#include <array>

#include <window/values.h>

#include "game/facts.h"  // kHelpCaption, kBackCaption

namespace game {

struct TitleRow {
    float x, y, fontSize;
    window::Colour colour;
    const char* text;
};

inline constexpr std::array<TitleRow, 4> kTitleScreen{{
    {12, 52, 30, window::RGB(255, 255, 255), "ぱるけむ２"},
    {10, 50, 30, window::RGB(255, 0, 0), "ぱるけむ２"},  // red over its white copy
    {10, 140, 15, window::RGB(255, 255, 255), "push any key to start"},
    {0, 230, 11, window::RGB(255, 255, 255), "(c) 2026 ぱるけむ2 project"},
}};

struct HelpRow {
    float y;
    const char* text;
};

// At x = 0, size 10, white. The dashes are ASCII hyphens; "１" is full-width before an ASCII "0".
inline constexpr std::array<HelpRow, 9> kHelpScreen{{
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

// The score line reads kScoreLabel and the score's NumberText; so does the box's prompt, under its title.
inline constexpr char kScoreLabel[] = "SCORE";
inline constexpr char kGameOverTitle[] = "GAME OVER";

} // namespace game
