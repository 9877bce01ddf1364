// The cost of one tick with all its drawing, and of a new game with its title screen.
// Run: build/release/bench/tick_bench (offscreen unless QT_QPA_PLATFORM says otherwise)

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <game/form1.h>

#include "tick_scenarios.h"

namespace {

// The one form, made in main after the application object and gone before it.
game::Form1* playing = nullptr;

game::Form1& PlayingForm()
{
    playing->Timer1.SetInterval(0);  // the benchmark drives the ticks
    return *playing;
}

void PairFallTick(benchmark::State& state)
{
    game::Form1& form = PlayingForm();
    for (auto _ : state)
        bench::PairFallTick(form);
}
BENCHMARK(PairFallTick);

void SettleAndClearTick(benchmark::State& state)
{
    game::Form1& form = PlayingForm();
    for (auto _ : state)
        bench::SettleAndClearTick(form);
}
BENCHMARK(SettleAndClearTick);

void InitGameWithTitleScreen(benchmark::State& state)
{
    game::Form1& form = PlayingForm();
    for (auto _ : state)
        form.InitGame();
}
BENCHMARK(InitGameWithTitleScreen);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    window::Application app(argc, argv);
    game::Form1 form;
    bench::StartPlaying(form);
    playing = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
