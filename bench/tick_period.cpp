// Plays for a while on the real timer and reports how punctually the ticks begin.
// Run: build/release/bench/tick_period [seconds]   (offscreen unless QT_QPA_PLATFORM says otherwise)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <game/facts.h>
#include <game/form1.h>
#include <window/random.h>

namespace {

using Clock = std::chrono::steady_clock;

class TimedForm : public game::Form1 {
public:
    void Timer1_Timer() override
    {
        starts.push_back(Clock::now());
        if (cardY[1] > 60)  // keep the pair falling so that the game never ends
            cardY[1] = cardY[2] = -25;
        Form1::Timer1_Timer();
        if (starts.back() - starts.front() >= duration)
            std::exit(Report());
    }

    int Report() const
    {
        constexpr double period = game::kTickPeriodMs;
        auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        // Lateness against the schedule that the first tick sets: tick i is due at first + i * period.
        std::vector<double> lateness;
        long missed = 0;
        for (std::size_t i = 0, slot = 0; i < starts.size(); ++i, ++slot) {
            double late = ms(starts[i] - starts.front()) - period * static_cast<double>(slot);
            while (late >= period) {  // a whole period behind: that tick was missed
                ++missed;
                ++slot;
                late -= period;
            }
            lateness.push_back(late);
        }
        std::sort(lateness.begin(), lateness.end());
        auto at = [&](double q) { return lateness[static_cast<std::size_t>(q * static_cast<double>(lateness.size() - 1))]; };
        std::printf("ticks %zu  mean period %.3f ms  lateness p50 %.3f ms  p99 %.3f ms  worst %.3f ms  missed %ld\n",
                    starts.size(), ms(starts.back() - starts.front()) / static_cast<double>(starts.size() - 1),
                    at(0.5), at(0.99), lateness.back(), missed);
        return 0;
    }

    std::chrono::seconds duration{10};
    std::vector<Clock::time_point> starts;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    window::Application app(argc, argv);
    TimedForm form;
    if (argc > 1)
        form.duration = std::chrono::seconds(std::atoi(argv[1]));
    form.starts.reserve(4096);
    form.Show();
    short key = 32, shift = 0;
    form.Form_KeyDown(key, shift);
    return app.Exec();
}
