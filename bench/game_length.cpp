// How long a game lasts by its cards, in play time (a tick each kTickPeriodMs): with X held from the start, its
// repeats coming as an X server sends them (after 660 ms, every 40 ms), and with no key after the first
// press of X, as when another key pressed later stops X's repeats. The real-window tests wait for a
// game's end as long as these say one may last.
// Run: game_length [GAMES]   (offscreen on Linux); seeds 1 to GAMES, 3000 unless given.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <game/facts.h>
#include <game/form1.h>
#include <window/inspect.h>
#include <window/random.h>

namespace {

constexpr int kTickMs = game::kTickPeriodMs;

// Ticks from the first key to the game's end; the form shows its title screen before and after.
int GameTicks(game::Form1& form, unsigned seed, bool xRepeats)
{
    window::random::ClearFeed();
    window::random::FixSeed(seed);
    unsigned long now = 0;
    window::SendKeys(form, {window::KeyDown(32, now), window::KeyUp(32, now)});  // space starts a game
    form.Timer1.SetInterval(0);  // the ticks are driven here
    window::SendKeys(form, {window::KeyDown(game::kKeyX, now)});
    int ticks = 0;
    for (; form.gameMode == 1; ++ticks) {
        now += kTickMs;
        if (xRepeats && now >= 660 && now % 40 < kTickMs)
            window::SendKeys(form, {window::KeyDown(game::kKeyX, now, true)});
        form.Timer1_Timer();
    }
    return ticks;
}

void Report(const char* name, std::vector<int> ticks)
{
    std::sort(ticks.begin(), ticks.end());
    const auto seconds = [&](double share) {
        return ticks[std::min(ticks.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ticks.size())))] *
               kTickMs / 1000.0;
    };
    std::printf("%-26s min %5.1f s  median %5.1f s  p90 %5.1f s  p99 %5.1f s  max %5.1f s\n", name, seconds(0),
                seconds(0.5), seconds(0.9), seconds(0.99), seconds(1));
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned games = argc > 1 ? static_cast<unsigned>(std::max(1, std::atoi(argv[1]))) : 3000;
    window::UseHeadlessPlatform(window::HeadlessScreen{});
    window::Application app(argc, argv);
    // A game over opens the box; this closes it as soon as its own event loop runs.
    const window::Every closer{std::chrono::milliseconds(0), [] { window::CloseBox(window::BoxClose::ClosedByItsFrame); }};
    game::Form1 form;
    form.Show();
    std::vector<int> held, normal;
    for (unsigned seed = 1; seed <= games; ++seed) {
        held.push_back(GameTicks(form, seed, true));
        normal.push_back(GameTicks(form, seed, false));
    }
    Report("X held", held);
    Report("X's repeats stopped", normal);
    return 0;
}
