// Timer1: its period, stopping at once, and no tick while a message box waits.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include <game/facts.h>
#include <window/inspect.h>
#include <game/screens.h>

#include "recording_form.h"

namespace {

using namespace std::chrono_literals;
using testing_support::RecordingForm;

TEST(Timer, IntervalZeroStopsAtOnceEvenFromInsideATick)
{
    RecordingForm form;
    form.Show();
    form.Timer1.SetInterval(1);
    EXPECT_EQ(window::TimerPeriod(form), game::kTickPeriodMs) << "a 1 ms interval ticks at the shortest period";
    // Waits for three ticks at most about 5 seconds (500 times 10 ms), and stops as soon as they
    // have come, so a slow machine does not fail the test.
    for (int spins = 0; spins < 500 && form.ticks < 3; ++spins)
        window::RunEventsFor(10ms);
    EXPECT_GE(form.ticks, 3) << "ticks come";  // their rate is measured by bench/tick_period

    // Events run inside the handler after the timer is stopped; a tick still queued from before
    // would enter here and raise the count.
    form.onTick = [&] {
        form.Timer1.SetInterval(0);
        window::RunEventsFor(40ms);  // a tick falls due meanwhile
    };
    const int before = form.ticks;
    window::RunEventsFor(100ms);
    // Just the one tick that stopped the timer, and none in the rest of the 100 ms.
    EXPECT_EQ(form.ticks, before + 1);
    EXPECT_EQ(form.Timer1.Interval(), 0);
    EXPECT_EQ(window::TimerPeriod(form), 0);
}

TEST(Timer, NoTickEntersWhileAMessageBoxWaits)
{
    RecordingForm form;
    form.Show();
    int insideTick = 0, mostInside = 0;
    std::optional<window::BoxText> box;
    form.onTick = [&] {
        // Counts how deep ticks are nested; a tick entering while another waits on the box would
        // make it 2.
        mostInside = std::max(mostInside, ++insideTick);
        if (form.ticks == 1) {
            // Scheduled before the box opens, because ShowMessageBox returns only once the box is
            // closed. The text is read first, as ShownBox is empty after closing.
            window::After(150ms, [&] {
                box = window::ShownBox();
                window::CloseBox(window::BoxClose::OkClicked);
            });
            window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, game::kGameOverTitle);
            // The timer keeps running while the box is open, so ticks do fall due; stopping it
            // here leaves the count at 1.
            form.Timer1.SetInterval(0);
        }
        --insideTick;
    };
    form.Timer1.SetInterval(1);
    window::RunEventsFor(300ms);
    EXPECT_EQ(form.ticks, 1) << "ticks that fell due while the box was open are dropped";
    EXPECT_EQ(mostInside, 1);
    ASSERT_TRUE(box.has_value()) << "the box was open";
    EXPECT_EQ(box->title, game::kGameOverTitle);
    EXPECT_EQ(box->text, "SCORE 3");
}

} // namespace
