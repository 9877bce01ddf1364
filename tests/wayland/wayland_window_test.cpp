// The real program natively on Wayland: a headless sway, keys from a virtual keyboard, pixels from grim.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <game/facts.h>
#include <game/screens.h>

#include "game_screen.h"
#include "pixels.h"
#include "sway_session.h"

namespace wayland_window {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;

using game::kCaption;

// The game's window on the compositor and its screenshots, once its title screen shows.
struct Game {
    Game() { WaitFor(screen, [](const QImage& image) { return RedTitlePixels(image) > 100; }); }

    // The order of these members matters: the program needs sway's socket, and the wait for the
    // window needs the program. They are destroyed in reverse, so the game ends before its
    // compositor.
    Sway sway;
    Program program{sway};
    QRect client = sway.WaitForWindow(kCaption, 10s);
    // Where the window is now: the compositor floats and centres it after it first appears.
    Screenshot screen = [this] {
        const QRect now = sway.Window(kCaption);
        return now.isEmpty() ? QImage() : sway.Grab(now);
    };
};

TEST(Wayland, OpensItsFixedWindowWithTheTitleScreen)
{
    Game game;
    ASSERT_FALSE(game.client.isEmpty()) << game.program.Errors();
    EXPECT_EQ(game.client.size(), QSize(game::kFormSize.width, game::kFormSize.height));
    // The constructor drops the result of its own wait, so the title screen is awaited again here,
    // where its absence can fail the test.
    const QImage title = WaitFor(game.screen, [](const QImage& image) { return RedTitlePixels(image) > 100; });
    ASSERT_FALSE(title.isNull()) << "the title screen shows first";
    EXPECT_FALSE(RedLineShows(title));
    EXPECT_EQ(game.program.Errors().find("xcb"), std::string::npos) << "native, not through XWayland";
}

TEST(Wayland, PlayFallsSwapsAndDropsFast)
{
    Game game;
    ASSERT_FALSE(game.client.isEmpty()) << game.program.Errors();
    game.sway.Type("-k space");
    ASSERT_FALSE(WaitFor(game.screen, RedLineShows).isNull()) << "a key starts play";
    // Speeds are in pixels per millisecond, within a tenth. If a tick were 20 ms, the expected
    // 0.05 would allow 0.045 to 0.055.
    EXPECT_NEAR(FallSpeed(game.screen, 1), 1.0 / game::kTickPeriodMs, 0.1 / game::kTickPeriodMs) << "one pixel a tick";

    EXPECT_TRUE(SwapExchangesFaces(game.screen, 1, [&] { game.sway.Type("-k z"); })) << "Z";
    // Held X: on Wayland the toolkit makes the repeats.
    EXPECT_GE(NewPairsWhileHeld(game.screen, 1, [&] { game.sway.TypeMeanwhile("-P x -s 1600 -p x"); },
                                [&] { game.sway.Wait(); }),
              2)
        << "X held dropped pair after pair";
    // The same measure as before the hold: a release that went unnoticed would leave the pair
    // falling fast.
    EXPECT_NEAR(FallSpeed(game.screen, 1), 1.0 / game::kTickPeriodMs, 0.1 / game::kTickPeriodMs) << "its release restored the normal step";
}

TEST(Wayland, AGameToItsEndTheBoxAndTheTitleScreenAgain)
{
    Game game;
    ASSERT_FALSE(game.client.isEmpty()) << game.program.Errors();
    game.sway.Type("-k space");
    QRect box;
    // Each turn takes at least 1.3 s, the 300 ms pause in Type and a second of holding X, so 90 s
    // allow about 69 turns. The box is looked for only between holds.
    for (const auto until = std::chrono::steady_clock::now() + 90s; box.isEmpty() && std::chrono::steady_clock::now() < until;) {
        game.sway.Type("-P x -s 1000 -p x");
        box = game.sway.Window(game::kGameOverTitle);
    }
    ASSERT_FALSE(box.isEmpty()) << "the GAME OVER box came";
    // The screenshot begins at the box's own corner, so the area counted starts at (0, 0) and not
    // at the box's place on the output.
    EXPECT_GT(CountPixels(game.sway.Grab(box), QRect(0, 0, box.width(), box.height()),
                          [](unsigned c) { return qGray(c) < 100; }),
              20)
        << "the box shows its text";
    game.sway.Type("-k Return");
    EXPECT_FALSE(WaitFor(game.screen, [](const QImage& image) { return RedTitlePixels(image) > 100; }).isNull())
        << "Return closed the box and the title screen returned";
    EXPECT_TRUE(game.sway.Window(game::kGameOverTitle).isEmpty());
}

// Moved from an output at 100 % to one at 200 % (a monitor beside a laptop), the game is drawn again at
// the new scale over its whole window, not in its top-left quarter.
TEST(Wayland, MovedToAnOutputOfTwiceTheScaleDrawsAtItsScale)
{
    Game game;
    ASSERT_FALSE(game.client.isEmpty()) << game.program.Errors();
    game.sway.Run("swaymsg create_output");
    // The new output begins at x 1024, where the first one ends. At scale 2 its 1024x768 pixels
    // cover 512x384 layout units, so a 205x273 window moved to (1100, 100) ends near (1305, 373),
    // wholly inside it.
    game.sway.Run("swaymsg output HEADLESS-2 resolution 1024x768 position 1024 0 scale 2");
    game.sway.Run("swaymsg '[app_id=\"org.example.parukemu2\"] move absolute position 1100 100'");
    // The screenshot has the output's own pixels, so a window 205 units wide gives 410 only once
    // it is on the new output. The width would also hold for a picture merely enlarged, which the
    // count of mixed blocks rules out.
    const QImage moved = WaitFor(game.screen, [](const QImage& image) {
        return image.width() == 410 && MixedBlocks(image, QRect(0, 0, 410, 546)) > 50;
    });
    ASSERT_FALSE(moved.isNull()) << "text drawn at the new scale, not enlarged";
    // Only the right half is counted, x 210 to 409. A picture still drawn at the old size would
    // end at x 204 and leave no red there.
    EXPECT_GT(CountPixels(moved, QRect(210, 0, 200, 546), [](QRgb c) { return c == 0xFF0000; }), 100)
        << "the red title spans the whole window";
}

TEST(Wayland, ClosingMidFallEndsCleanlyAndWritesNoFile)
{
    Game game;
    ASSERT_FALSE(game.client.isEmpty()) << game.program.Errors();
    game.sway.Type("-k space");
    // Waits until a card is on screen, so that the close arrives during play.
    ASSERT_FALSE(WaitFor(game.screen, [](const QImage& image) { return CardTop(image, 1) >= 0; }).isNull());
    const std::string said = game.sway.Run("swaymsg '[app_id=\"org.example.parukemu2\"] kill'");
    // The clock starts after swaymsg has returned, so its own running time is not charged to the
    // game.
    const auto t0 = std::chrono::steady_clock::now();
    // Waiting longer than the second allowed below lets a slow exit be reported with its time: one
    // of 1.4 s passes the next assertion and fails the one after.
    const std::optional<int> status = game.program.WaitForExit(5s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    ASSERT_TRUE(status.has_value()) << said << game.program.Errors();
    EXPECT_LT(took, 1s) << "ended within a second: " << took.count() << " ms; " << said << game.program.Errors();
    EXPECT_EQ(*status, 0);
    // A zero status does not rule out complaints on the way out, so the error output is searched
    // too, in either case of letters.
    EXPECT_FALSE(std::regex_search(game.program.Errors(), std::regex("fault|abort|critical|fatal", std::regex::icase)))
        << game.program.Errors();
    EXPECT_TRUE(std::filesystem::is_empty(game.program.home()));
}

} // namespace
} // namespace wayland_window
