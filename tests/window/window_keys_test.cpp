// Keys from the window to the game: held keys, KeyPreview, and the focus going elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <window/inspect.h>

#include "recording_form.h"

namespace {

using testing_support::RecordingForm;
using window::KeyDown;
using window::KeyUp;

constexpr int kLeft = 37, kRight = 39, kX = 88;

TEST(WindowKeys, AHeldKeyGivesRepeatedDownsAndOneUp)
{
    RecordingForm form;
    form.Show();
    std::vector<window::KeyStroke> keys{KeyDown(kX, 100), KeyDown(kX, 130, true), KeyDown(kX, 160, true)};
    if (window::RepeatsSplitAtOneInstant())  // X: a repeat as a release and a press, flagged or at one instant
        keys.insert(keys.end(), {KeyUp(kX, 190, true), KeyDown(kX, 190, true), KeyUp(kX, 220), KeyDown(kX, 220)});
    keys.push_back(KeyUp(kX, 250));  // the real release
    window::SendKeys(form, keys);
    const auto presses = std::count_if(keys.begin(), keys.end(), [](const auto& k) { return k.kind == window::KeyStroke::Kind::Press; });
    EXPECT_EQ(form.downs, std::vector<short>(static_cast<std::size_t>(presses), 88));
    EXPECT_EQ(form.ups, (std::vector<short>{88}));
}

// Where repeats come flagged (Windows, browsers), a release is real at once: a press at its instant is a
// press afresh, not the other half of a repeat.
TEST(WindowKeys, WhereRepeatsComeFlaggedAReleaseAndAPressAtOneInstantAreTwoStrokes)
{
    if (window::RepeatsSplitAtOneInstant())
        GTEST_SKIP() << "this platform splits its repeats at one instant";
    RecordingForm form;
    form.Show();
    window::SendKeys(form, {KeyDown(kX, 100), KeyUp(kX, 130), KeyDown(kX, 130), KeyDown(kX, 160, true), KeyUp(kX, 190)});
    EXPECT_EQ(form.downs, (std::vector<short>{88, 88, 88}));
    EXPECT_EQ(form.ups, (std::vector<short>{88, 88}));
}

// Keys sent without a time get increasing ones: a release and the next press are two strokes, not a
// repeat at one instant.
TEST(WindowKeys, RegressionKeysSentWithoutATimeReadAsARepeat)
{
    RecordingForm form;
    form.Show();
    window::SendKeys(form, {KeyDown(kX), KeyUp(kX), KeyDown(kX), KeyUp(kX)});
    EXPECT_EQ(form.downs, (std::vector<short>{88, 88}));
    EXPECT_EQ(form.ups, (std::vector<short>{88, 88}));
}

TEST(WindowKeys, NothingReachesTheGameWhileKeyPreviewIsOff)
{
    RecordingForm form;
    form.Show();
    window::SendKeys(form, {KeyDown(kLeft, 1)});
    form.KeyPreview = false;
    window::SendKeys(form, {KeyUp(kLeft, 2),  // pressed while on, released while off
                            KeyDown(kRight, 3), KeyUp(kRight, 4)});
    EXPECT_EQ(form.downs, (std::vector<short>{37}));
    EXPECT_TRUE(form.ups.empty());
}

// Held keys whose releases will go to another window are released when the focus goes, as any release is.
TEST(NotInFront, KeysDownWhenTheFocusGoesAreReleased)
{
    struct Case {
        const char* name;
        bool keyPreview;
        std::vector<short> ups;
    };
    for (const Case& c : {Case{"KeyPreviewOn", true, {37, 88}}, Case{"KeyPreviewOff", false, {37}}}) {
        SCOPED_TRACE(c.name);
        RecordingForm form;
        form.Show();
        window::SendKeys(form, {KeyDown(kX, 1), KeyDown(kLeft, 2), KeyUp(kLeft, 3)});
        form.KeyPreview = c.keyPreview;
        window::Deactivate(form);
        EXPECT_EQ(form.ups, c.ups) << "Left's own release, then X's when the focus went";
        window::Deactivate(form);
        EXPECT_EQ(form.ups, c.ups) << "released once";
    }
}

} // namespace
