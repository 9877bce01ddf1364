// The real program on the big desktops' own compositors, started headless as their sessions start them.

#include <gtest/gtest.h>

#include <thread>
#include <game/facts.h>
#include <game/screens.h>

#include "desktop.h"
#include "game_screen.h"

namespace desktops {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;

using game::kCaption;

struct Case {
    const char* name;
    std::unique_ptr<Desktop> (*start)();
    bool native;       // the game's own Wayland window, not through XWayland
    bool minimisable;  // the desktop offers minimise all the same
};

// GNOME's compositor draws no frames for Wayland windows: the game goes through XWayland and gets the
// desktop's own. KDE's draws them: the game stays native; KWin offers minimise whatever the window says.
const Case kDesktops[] = {
    {"GNOME", StartGnomeShell, false, false},
    {"KDE", StartKWin, true, true},
};

class OnTheDesktop : public testing::TestWithParam<Case> {};

std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

QImage WaitFor(const Desktop& desktop, const QRect& client, const std::function<bool(const QImage&)>& done,
               std::chrono::milliseconds limit = 10s)
{
    return testing_support::WaitFor([&] { return desktop.Grab(client); }, done, limit);
}

TEST_P(OnTheDesktop, FramedCentredAndAGameToTheBoxOverIt)
{
    const std::unique_ptr<Desktop> desktop = GetParam().start();
    Program program(*desktop);
    const std::optional<Shown> game = desktop->WaitForWindow(kCaption, 20s);
    ASSERT_TRUE(game) << program.Errors();
    std::this_thread::sleep_for(500ms);
    const Shown window = *desktop->WaitForWindow(kCaption, 1s);

    EXPECT_EQ(window.x11, !GetParam().native) << "the platform the game chose";
    EXPECT_EQ(window.client.size(), QSize(205, 273));
    EXPECT_NE(window.frame, window.client) << "framed by the desktop";
    EXPECT_FALSE(window.maximisable);
    EXPECT_EQ(window.minimisable, GetParam().minimisable);
    const QRect area = desktop->WorkArea();
    EXPECT_NEAR(window.frame.center().x(), area.center().x(), 2) << "centred on the work area";
    EXPECT_NEAR(window.frame.center().y(), area.center().y(), 2);
    const QImage gameBar = TitleBar(*desktop, window);

    desktop->Activate(kCaption);
    desktop->Keys("key space");
    ASSERT_FALSE(WaitFor(*desktop, window.client, RedLineShows).isNull()) << "a key starts play";
    desktop->Keys("keydown x");
    ASSERT_TRUE(desktop->WaitForWindow(game::kGameOverTitle, 120s)) << "the game ends, X dropping the pairs";
    desktop->Keys("keyup x");
    std::this_thread::sleep_for(500ms);
    const Shown box = *desktop->WaitForWindow(game::kGameOverTitle, 1s);
    EXPECT_NEAR(box.frame.center().x(), window.frame.center().x(), 2) << "the box over the middle of the game";
    EXPECT_NEAR(box.frame.center().y(), window.frame.center().y(), 2);
    const QImage boxBar = TitleBar(*desktop, box);

    desktop->Keys("key Return");
    EXPECT_FALSE(WaitFor(*desktop, window.client, [](const QImage& image) { return RedTitlePixels(image) > 100; })
                     .isNull())
        << "Return closes the box, and the title screen returns";

    desktop->Close(kCaption);
    EXPECT_EQ(program.WaitForExit(10s), 0) << "closed from its frame, the game ends well";

    // The titles, now that the windows are gone and their captions are free for the ones to compare with.
    EXPECT_TRUE(desktop->TitleShowsWhole(boxBar, game::kGameOverTitle)) << "the box's whole title";
    if (!GetParam().minimisable) {
        EXPECT_TRUE(desktop->TitleShowsWhole(gameBar, kCaption)) << "the game's whole caption";
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnTheDesktop, testing::ValuesIn(kDesktops), NameOf);

} // namespace
} // namespace desktops
