#pragma once
// The ticks the benchmarks time, each a single call that leaves the form ready for the next.

#include <game/form1.h>
#include <window/random.h>

namespace bench {

// Shows the form with a fixed seed and starts a game whose ticks the benchmark drives itself.
inline void StartPlaying(game::Form1& form)
{
    window::random::FixSeed(1);
    form.Show();
    short key = 32, shift = 0;
    form.Form_KeyDown(key, shift);
    form.Timer1.SetInterval(0);
}

// One tick of pair fall, kept above anything that could stop the pair.
inline void PairFallTick(game::Form1& form)
{
    if (form.cardY[1] > 70)
        form.cardY[1] = form.cardY[2] = game::kNewPairY;
    form.Timer1_Timer();
}

// Card 1 settles a 0 on column 1's floor and clears it; card 2 then settles beside it.
inline void SettleAndClearTick(game::Form1& form)
{
    form.cardX[1] = 25;
    form.cardX[2] = 50;
    form.cardY[1] = form.cardY[2] = 249;
    form.cardDigit[1] = 0;
    form.firstCard = 1;
    form.lastCard = 2;
    form.fallStep = 1;
    form.score = 0;
    for (int row = 0; row < game::kRows; ++row)
        form.board[game::CellIndex(2, row)] = game::kEmpty;
    form.Timer1_Timer();
}

} // namespace bench
