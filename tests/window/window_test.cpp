// The window as the game sees it: laid out, loaded before it shows, named, fixed in size.

#include <gtest/gtest.h>

#include <game/facts.h>
#include <window/inspect.h>

#include "recording_form.h"

namespace {

using testing_support::RecordingForm;

TEST(Window, LoadRunsBeforeTheWindowIsShownAndOnce)
{
    RecordingForm form;
    bool shownAtLoad = true;
    form.onLoad = [&] { shownAtLoad = window::WindowShown(form); };
    form.Show();
    EXPECT_EQ(form.loads, 1);
    EXPECT_FALSE(shownAtLoad);
    EXPECT_TRUE(window::WindowShown(form));
}

TEST(Window, IsAFixedClientAreaWithItsCaption)
{
    RecordingForm form;
    form.Show();
    EXPECT_EQ(window::ClientSize(form), game::kFormSize);
    EXPECT_FALSE(window::Resizable(form));
    EXPECT_EQ(window::WindowCaption(form), game::kCaption);
}

// The window takes its caption, size, panels, button and tick from the form's design, not from the game's.
TEST(Window, IsLaidOutAsItsFormWasDesigned)
{
    const window::FormDesign design{"another form", {120, 90}, {0, 0, 120, 90}, {10, -30, 20, 20},
                                    {30, -30, 20, 20}, {50, 40, 60, 24}, "help", 20};
    RecordingForm form(design);
    form.Show();
    EXPECT_EQ(window::WindowCaption(form), "another form");
    EXPECT_EQ(window::ClientSize(form), (window::Size{120, 90}));
    EXPECT_EQ(window::PanelPosition(form.card(2)), (window::Point{30, -30}));
    EXPECT_EQ(form.Command1.Caption(), "help");
    EXPECT_TRUE(window::Command1Shown(form));
    form.Timer1.SetInterval(1);
    EXPECT_EQ(window::TimerPeriod(form), 20) << "the design's shortest period";
    window::ClickCommand1(form);
    EXPECT_EQ(form.clicks, 1);
}

} // namespace
