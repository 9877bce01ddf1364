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

} // namespace
