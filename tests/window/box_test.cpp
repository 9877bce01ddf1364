// The GAME OVER box and the keys held over it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include <window/inspect.h>
#include <game/screens.h>

#include "recording_form.h"

namespace {

using namespace std::chrono_literals;
using testing_support::RecordingForm;
using window::KeyDown;
using window::KeyUp;

constexpr int kReturn = 13, kX = 88;

// The GAME OVER box, with this done to it as soon as it shows.
void ShowBoxAnd(const std::function<void()>& act)
{
    window::After(50ms, act);
    window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, game::kGameOverTitle);
}

// A Return held at the end of a game: its repeats neither close the box nor, once a fresh press has
// closed it, start the next game; the key's next fresh press reaches the game as before.
TEST(GameOverBox, AHeldReturnNeitherSkipsTheBoxNorStartsAGame)
{
    RecordingForm form;
    form.Show();
    bool openAfterRepeats = false;
    ShowBoxAnd([&] {
        for (int i = 0; i < 3; ++i)
            window::SendKeyToBox(KeyDown(kReturn, 0, true));
        openAfterRepeats = window::ShownBox().has_value();
        window::SendKeyToBox(KeyDown(kReturn));
    });
    EXPECT_TRUE(openAfterRepeats);
    EXPECT_FALSE(window::ShownBox().has_value()) << "the fresh press closed it";

    window::SendKeys(form, {KeyDown(kReturn, 10, true), KeyDown(kReturn, 11, true)});
    EXPECT_TRUE(form.downs.empty()) << "the repeats of the Return that closed the box";
    window::SendKeys(form, {KeyUp(kReturn, 12), KeyDown(kReturn, 20), KeyDown(kReturn, 21, true)});
    EXPECT_EQ(form.downs, (std::vector<short>{13, 13})) << "a fresh press and its own repeat";
}

// Regression: X held until the game ended, the box closed with the mouse: X's next repeat reached the
// game and started a new game, the score barely seen. However the box closes, a key held through it
// acts again only when pressed afresh.
TEST(GameOverBox, RegressionAKeyHeldThroughTheBoxActsOnlyWhenPressedAfresh)
{
    for (const auto how : {window::BoxClose::OkClicked, window::BoxClose::ClosedByItsFrame}) {
        SCOPED_TRACE(how == window::BoxClose::OkClicked ? "OkClicked" : "ClosedByItsFrame");
        RecordingForm form;
        form.Show();
        window::SendKeys(form, {KeyDown(kX, 100)});
        ShowBoxAnd([how] { window::CloseBox(how); });

        form.downs.clear();
        window::SendKeys(form, {KeyDown(kX, 200, true)});  // flagged repeat
        if (window::RepeatsSplitAtOneInstant())
            window::SendKeys(form, {KeyUp(kX, 230), KeyDown(kX, 230)});  // unflagged repeat: one instant
        EXPECT_TRUE(form.downs.empty()) << "X's repeats after the box";
        window::SendKeys(form, {KeyUp(kX, 300), KeyDown(kX, 400)});
        EXPECT_EQ(form.downs, (std::vector<short>{88})) << "a fresh press";
    }
}

// X repeats a held key as a release and a press at one instant; the box may close between the two.
TEST(GameOverBox, RegressionARepeatSplitByTheBoxClosingStartsNoGame)
{
    if (!window::RepeatsSplitAtOneInstant())
        GTEST_SKIP() << "this platform flags its repeats: none is split";
    RecordingForm form;
    form.Show();
    window::SendKeys(form, {KeyDown(kX, 100)});
    ShowBoxAnd([] {
        window::SendKeyToBox(KeyUp(kX, 150));
        window::CloseBox(window::BoxClose::OkClicked);
    });
    window::Deactivate(form);

    form.downs.clear();
    window::SendKeys(form, {KeyDown(kX, 150), KeyDown(kX, 160, true)});
    EXPECT_TRUE(form.downs.empty()) << "the press half of the repeat, and the next repeat";
}

} // namespace
