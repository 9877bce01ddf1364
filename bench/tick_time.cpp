// The time of one tick with all its drawing, and of a new game with its title screen, timed by the clock
// alone: the same program on Linux and, built for Windows, under Wine, so the two can be set side by side.
// Run: tick_time [REPETITIONS]   (offscreen on Linux); prints the median of the repetitions, each the mean
// of a batch of calls.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <game/form1.h>
#include <window/inspect.h>

#include "tick_scenarios.h"

namespace {

using Clock = std::chrono::steady_clock;

double MedianNanoseconds(int repetitions, int batch, const std::function<void()>& call)
{
    std::vector<double> means;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < batch; ++i)
            call();
        means.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / batch);
    }
    std::nth_element(means.begin(), means.begin() + repetitions / 2, means.end());
    return means[static_cast<std::size_t>(repetitions / 2)];
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    window::UseHeadlessPlatform(window::HeadlessScreen{});
    window::Application app(argc, argv);
    game::Form1 form;
    bench::StartPlaying(form);

    const double pairFall = MedianNanoseconds(repetitions, 20000, [&] { bench::PairFallTick(form); });
    const double settle = MedianNanoseconds(repetitions, 5000, [&] { bench::SettleAndClearTick(form); });
    const double initGame = MedianNanoseconds(repetitions, 1000, [&] { form.InitGame(); });
    std::printf("pair fall tick          %10.0f ns\n", pairFall);
    std::printf("settle and clear tick   %10.0f ns\n", settle);
    std::printf("new game, title screen  %10.0f ns\n", initGame);
    return 0;
}
