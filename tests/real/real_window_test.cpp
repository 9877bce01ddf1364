// The real program in a real X server, driven by real X input events.

#include <gtest/gtest.h>

#include <QDateTime>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <game/facts.h>
#include <game/screens.h>

#include "game_screen.h"
#include "title_bar.h"
#include "pixels.h"
#include "x_session.h"

namespace real_window {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace testing_support;

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kLineRed = 0xFF6464;

// The window's own screenshots, for the screen-reading helpers.
Screenshot Of(Window window)
{
    return [window] { return Grab(window); };
}

QImage WaitFor(Window window, const std::function<bool(const QImage&)>& done, std::chrono::milliseconds limit = 5s)
{
    return testing_support::WaitFor(Of(window), done, limit);
}

double FallSpeed(Window window, int column)
{
    return testing_support::FallSpeed(Of(window), column);
}

// The frame around a window, once the window manager (if any) has drawn it and the window has settled.
QRect WaitForFrame(Window window)
{
    QRect frame = FrameGeometry(window);
    int unchanged = 0;
    for (const auto until = Clock::now() + 3s; Clock::now() < until && unchanged < 5; Sleep(50ms)) {
        const QRect now = FrameGeometry(window);
        unchanged = now == frame && (now != Geometry(window) || !WindowManagerDrawsFrames()) ? unchanged + 1 : 0;
        frame = now;
    }
    return frame;
}

// A window's title bar off the screen, as the window manager has finished drawing it.
QImage TitleBar(Window window)
{
    return SettledBar([window] {
        const QRect frame = FrameGeometry(window);
        return GrabScreen(QRect(frame.left(), frame.top(), frame.width(), Geometry(window).top() - frame.top()));
    });
}

// Whether a title bar shows the whole caption: the letters the same window manager draws for that caption
// in the middle of a wide window's title bar are all found in this one. A window manager may draw an
// inactive title in another weight: the wide window is seen active and inactive. The window is gone
// before the wide one comes, as KDE's would number a second window of the same caption.
bool TitleShowsWhole(const QImage& bar, const std::string& caption)
{
    const Window wide = CaptionedWindow(caption, 700, 40);
    WaitForFrame(wide);
    Focus(wide);
    Sleep(300ms);
    const QImage active = TitleBar(wide);
    const Window other = CaptionedWindow("another program", 100, 50);
    real_window::Run("xdotool windowmove " + std::to_string(other) + " 800 600");
    Focus(other);
    Sleep(300ms);
    const QImage inactive = TitleBar(wide);
    DestroyWindow(other);
    DestroyWindow(wide);
    const bool whole = SameLetters(bar, active) || SameLetters(bar, inactive);
    // The bars compared, to look at when a run says no: PARUKEMU2_TEST_ARTIFACTS names a directory.
    if (const char* artifacts = std::getenv("PARUKEMU2_TEST_ARTIFACTS"); !whole && artifacts) {
        const QString stem = QString::fromUtf8(artifacts) + QStringLiteral("/title-") +
                             QString::number(QDateTime::currentMSecsSinceEpoch());
        bar.save(stem + QStringLiteral("-bar.png"));
        inactive.save(stem + QStringLiteral("-wide-inactive.png"));
        active.save(stem + QStringLiteral("-wide-active.png"));
    }
    return whole;
}

// Whether the window manager offers no more buttons than the window asks for, and so has room for the
// game's whole caption in 205 pixels, as Xfce's does. Openbox and KDE's offer minimise and maximise (KDE's
// ignores the hint that the window has neither) and cut the caption short.
bool RoomForTheCaption()
{
    return WindowManager() == "xfwm4";
}

// Waits, while the caller holds X, until a card rests in row 3: a few pairs before the game ends. Held X,
// a game lasts 2.6 to 12 s by its cards; at the normal step 18 to 74 s, so the rest of one at that step
// is given 90 s (bench/game_length, 3000 seeded games).
bool NearTheEnd(Window window)
{
    return !WaitFor(window, [](const QImage& image) {
        return CountPixels(image, QRect(25, 177, 50, 20), [](QRgb c) { return c == kWhite; }) > 20 &&
               CardTop(image, 1) < 100 && CardTop(image, 2) < 100;
    }, 60s).isNull();
}

// A game started, X pressed and kept down, played until NearTheEnd.
bool PlayedNearTheEnd(Window window)
{
    Key(window, "space");
    KeyDown(window, "x");
    return NearTheEnd(window);
}

TEST(RealWindow, OpensCentredFixedAndNamedWithItsIcon)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U) << program.Errors();

    const QRect geometry = Geometry(window);
    EXPECT_EQ(geometry.size(), QSize(game::kFormSize.width, game::kFormSize.height));
    // The whole frame is centred on the 1024 x 768 screen, as soon as a window manager has told its size.
    const QRect frame = WaitForFrame(window);
    EXPECT_EQ(frame != geometry, WindowManagerDrawsFrames()) << "a frame exactly where a window manager draws one";
    const auto seen = [&] {
        std::ostringstream text;
        text << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
             << ", window " << geometry.x() << "," << geometry.y() << ", now " << Geometry(window).x() << ","
             << Geometry(window).y();
        return text.str();
    };
    EXPECT_NEAR(frame.x() + frame.width() / 2.0, 512, 2) << seen();
    EXPECT_NEAR(frame.y() + frame.height() / 2.0, 384, 2) << seen();
    Focus(window);
    Sleep(300ms);
    const QImage titleBar = TitleBar(window);

    // WM_NORMAL_HINTS: flags, x, y, w, h, min w, min h, max w, max h, ...
    const std::vector<unsigned long> hints = Property(window, "WM_NORMAL_HINTS");
    ASSERT_GE(hints.size(), 9U);
    EXPECT_TRUE(hints[0] & (1U << 4) && hints[0] & (1U << 5)) << "min and max size given";
    EXPECT_EQ(hints[5], 205U);
    EXPECT_EQ(hints[6], 273U);
    EXPECT_EQ(hints[7], 205U);
    EXPECT_EQ(hints[8], 273U);

    // _MOTIF_WM_HINTS: flags, functions, decorations; no minimise (8 / 32) nor maximise (16 / 64).
    const std::vector<unsigned long> motif = Property(window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3U);
    EXPECT_TRUE(motif[0] & 1U);
    EXPECT_EQ(motif[1] & (1U | 8U | 16U), 0U);
    EXPECT_EQ(motif[2] & (1U | 32U | 64U), 0U);

    // The desktop file names the native program's class; Wine names a Windows program's after its file.
    const std::string wmClass = real_window::Run("xprop -id " + std::to_string(window) + " WM_CLASS");
    EXPECT_NE(wmClass.find(WindowsBuild() ? "\"parukemu2.exe\"" : "\"parukemu2\", \"parukemu2\""), std::string::npos)
        << wmClass;

    // _NET_WM_ICON: width, height, then ARGB pixels, for each size; the 32 x 32 one is our image.
    const std::vector<unsigned long> icon = Property(window, "_NET_WM_ICON");
    const QImage expected = QImage(PARUKEMU2_ICON).convertToFormat(QImage::Format_ARGB32);
    bool found = false;
    for (std::size_t at = 0; at + 2 < icon.size(); at += 2 + icon[at] * icon[at + 1]) {
        if (icon[at] != 32 || icon[at + 1] != 32)
            continue;
        found = true;
        for (int i = 0; i < 32 * 32; ++i)
            ASSERT_EQ(static_cast<QRgb>(icon[at + 2 + static_cast<std::size_t>(i)]), expected.pixel(i % 32, i / 32))
                << "pixel " << i;
    }
    EXPECT_TRUE(found);

    if (RoomForTheCaption()) {
        SendDeleteWindow(window);
        ASSERT_TRUE(program.WaitForExit(5s));
        EXPECT_TRUE(TitleShowsWhole(titleBar, game::kCaption)) << "the whole caption in the title bar";
    }
}

// Below a scale of one the whole game is drawn smaller, the button too, as above one it is drawn larger.
TEST(RealWindow, BelowAScaleOfOneTheWholeGameIsDrawnSmaller)
{
    QRect redAtOne;
    {
        Program program;
        ASSERT_NE(program.window(), 0U);
        redAtOne = BoundsOf(WaitFor(program.window(), [](const QImage& image) { return RedTitlePixels(image) > 100; }),
                            0xFF0000, QRect(0, 0, game::kFormSize.width, game::kFormSize.height));
    }
    for (const double scale : {0.5, 0.75, 0.9}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Program program(std::map<std::string, std::string>{{"QT_SCALE_FACTOR", std::to_string(scale)}});
        ASSERT_NE(program.window(), 0U);
        const QImage screen = WaitFor(program.window(), [](const QImage& image) {
            return CountPixels(image, image.rect(), [](QRgb c) { return c == 0xFF0000; }) > 20;
        });
        ASSERT_FALSE(screen.isNull());
        EXPECT_NEAR(screen.width(), game::kFormSize.width * scale, 1);
        const QRect red = BoundsOf(screen, 0xFF0000, screen.rect());
        EXPECT_NEAR(red.right(), redAtOne.right() * scale, 3) << "the title, not cut";
        const QRect button(qRound(146 * scale), qRound(202 * scale), qRound(53 * scale), qRound(21 * scale));
        EXPECT_GT(CountPixels(screen, button, [](QRgb c) { return qGray(c) > 150; }), button.width() * button.height() / 3)
            << "the button, drawn where it lies";
        Click(program.window(), button.center().x(), button.center().y());
        EXPECT_FALSE(WaitFor(program.window(), [](const QImage& image) {
                         return CountPixels(image, image.rect(), [](QRgb c) { return c == 0xFF0000; }) == 0;
                     }).isNull())
            << "a click on it shows the help screen";
    }
}

// Centred once, at the start: moved afterwards, by the player or a window manager, it stays where it is put.
TEST(RealWindow, StaysWhereItIsMoved)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    WaitForFrame(window);
    real_window::Run("xdotool windowmove " + std::to_string(window) + " 30 40");
    Sleep(700ms);
    const QRect moved = Geometry(window);
    EXPECT_LT(moved.x(), 100) << "not centred again";
    EXPECT_LT(moved.y(), 100) << "not centred again";
}

// Larger than the screen (four times the size on 1024 x 768), the window keeps its frame's top-left on
// the screen, where its title bar can be dragged.
TEST(RealWindow, LargerThanTheScreenItsTitleBarStaysOnIt)
{
    Program program(std::map<std::string, std::string>{{"QT_SCALE_FACTOR", "4"}});
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    const QRect frame = WaitForFrame(window);
    EXPECT_EQ(Geometry(window).size(), QSize(820, 1092));
    EXPECT_GE(frame.top(), 0);
    EXPECT_GE(frame.left(), 0);
}

TEST(RealWindow, TitleScreenAndHelpScreen)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    QImage screen = WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) > 100; });
    ASSERT_FALSE(screen.isNull()) << "the title screen shows first";
    EXPECT_GT(CountPixels(screen, QRect(0, 40, game::kFormSize.width, 70), [](QRgb c) { return c == kWhite; }), 50) << "white copy";
    EXPECT_GT(CountPixels(screen, QRect(5, 139, 200, 22), [](QRgb c) { return c == kWhite; }), 50) << "prompt";
    EXPECT_GT(CountPixels(screen, QRect(145, 201, 54, 22), [](QRgb c) { return c != 0; }), 500) << "button";
    EXPECT_FALSE(RedLineShows(screen));
    for (int column = 1; column <= 6; ++column)
        EXPECT_EQ(CardTop(screen, column), -1);

    Click(window, 171, 211);
    screen = WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) == 0; });
    ASSERT_FALSE(screen.isNull()) << "the help screen replaces the title";
    EXPECT_GT(CountPixels(screen, QRect(0, 50, game::kFormSize.width, 60), [](QRgb c) { return qGray(c) > 160; }), 200) << "rules";

    Click(window, 171, 211);
    EXPECT_FALSE(WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) > 100; }).isNull());
}

TEST(RealWindow, PlayFallsMovesSwapsAndDrops)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    Key(window, "space");
    ASSERT_FALSE(WaitFor(window, RedLineShows).isNull()) << "a key hides the title";

    const double speed = FallSpeed(window, 1);
    EXPECT_NEAR(speed, 1.0 / game::kTickPeriodMs, 0.1 / game::kTickPeriodMs) << "one pixel a tick";

    Key(window, "Right");
    QImage screen = WaitFor(window, [](const QImage& image) {
        return CardTop(image, 1) < 0 && CardTop(image, 2) >= 0 && CardTop(image, 3) >= 0;
    }, 1s);
    ASSERT_FALSE(screen.isNull()) << "the arrow moved the pair one column";

    EXPECT_TRUE(SwapExchangesFaces(Of(window), 2, [&] { Key(window, "z"); }));
    // Held X with the server's own auto-repeat: pair after pair drops fast.
    EXPECT_GE(NewPairsWhileHeld(Of(window), 2, [&] { KeyDown(window, "x"); }, [] { KeyUp("x"); }), 2)
        << "the repeats kept the pairs dropping fast";

    const double normal = FallSpeed(window, 2);
    EXPECT_NEAR(normal, 1.0 / game::kTickPeriodMs, 0.1 / game::kTickPeriodMs) << "the release restored the normal step";
    EXPECT_EQ(program.Errors().find("QXcb"), std::string::npos) << program.Errors();
}

TEST(RealWindow, AGameToItsEndAndTheNext)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    // Return held from before the game ends until well after the box has opened. X drops the pairs until
    // then: the server repeats only the key pressed last, so with Return down they fall at the normal step.
    ASSERT_TRUE(PlayedNearTheEnd(window));
    KeyDown(window, "Return");
    const Window box = FindWindow(game::kGameOverTitle, 90s);
    ASSERT_NE(box, 0U) << "the box came";
    Sleep(600ms);
    EXPECT_NE(FindWindow(game::kGameOverTitle, 0ms), 0U) << "the repeats of a Return held since before the box did not close it";
    KeyUp("Return");
    KeyUp("x");
    const QRect gameFrame = FrameGeometry(window), boxFrame = FrameGeometry(box);
    EXPECT_NEAR(boxFrame.center().x(), gameFrame.center().x(), 2) << "the box over the middle of the game";
    EXPECT_NEAR(boxFrame.center().y(), gameFrame.center().y(), 2);
    Focus(box);
    Sleep(300ms);
    const QImage boxTitleBar = TitleBar(box);

    real_window::Run("xdotool windowmove " + std::to_string(box) + " 0 0");  // off the window, which it was centred over
    Sleep(100ms);
    const QImage open = Grab(window);
    EXPECT_GT(CountPixels(open, QRect(0, 124, game::kFormSize.width, 1), [](QRgb c) { return c == kLineRed; }), 100)
        << "the window is not blanked while the box is open (the cards may cover some of the line)";
    Sleep(300ms);
    EXPECT_EQ(Grab(window), open) << "no tick runs while the box is open";

    // A fresh Return closes the box; held on, its repeats reach the game's window but start no game.
    KeyDown(box, "Return");
    const QImage title = WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) > 100; });
    ASSERT_FALSE(title.isNull()) << "the title screen returns";
    EXPECT_EQ(FindWindow(game::kGameOverTitle, 0ms), 0U);
    Sleep(700ms);
    EXPECT_GT(RedTitlePixels(Grab(window)), 100) << "the held Return's repeats started no game";
    KeyUp("Return");

    Key(window, "space");
    const QImage next = WaitFor(window, RedLineShows);
    ASSERT_FALSE(next.isNull()) << "the next key starts a new game";
    EXPECT_EQ(CountPixels(next, QRect(0, 126, game::kFormSize.width, game::kFormSize.height - 126), [](QRgb c) { return c == kWhite; }), 0) << "an empty field";
    if (WindowManagerDrawsFrames()) {
        EXPECT_TRUE(TitleShowsWhole(boxTitleBar, game::kGameOverTitle)) << "the whole title in the box's title bar, not an ellipsis";
    }
}

// Regression: X held until the game ended and the box closed with a click on OK: X's repeats reached
// the game and started a new one, the score barely seen.
TEST(RealWindow, RegressionXHeldThroughTheBoxClosedWithTheMouseStartsNoGame)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    Key(window, "space");
    KeyDown(window, "x");
    const Window box = FindWindow(game::kGameOverTitle, 90s);
    ASSERT_NE(box, 0U) << "the box came";
    Sleep(300ms);
    const QRect at = Geometry(box);
    // OK: at the lower right of the toolkit's box, in the middle of Windows' (as wide as its title needs).
    Click(box, WindowsBuild() ? at.width() / 2 : at.width() - 45, at.height() - 25);
    ASSERT_FALSE(WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) > 100; }).isNull())
        << "the click closed the box";
    Sleep(700ms);
    EXPECT_GT(RedTitlePixels(Grab(window)), 100) << "X's repeats started no game";
    KeyUp("x");
    Key(window, "x");
    EXPECT_FALSE(WaitFor(window, RedLineShows).isNull()) << "a fresh press starts one";
}

// Another program in front: a key released there is released for the game too, and the GAME OVER box
// opens without taking the keyboard from that program.
TEST(RealWindow, NotInFront)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    const Window other = OtherProgramWindow();
    Focus(window);  // through the window manager: KDE's gives the focus back to a window just mapped
    ASSERT_TRUE(PlayedNearTheEnd(window));
    Focus(other);
    KeyUp("x");  // released in the other program
    // The pairs fall at the normal step again, a pixel or a few a tick as the score has it, not ten.
    const double speed = FallSpeed(window, 1);
    EXPECT_GT(speed, 0.5 / game::kTickPeriodMs) << "falling";
    EXPECT_LT(speed, 5.0 / game::kTickPeriodMs) << "X's release in the other window restored the normal step";

    // The player types on in the other program until the game ends.
    Window box = 0;
    for (const auto until = Clock::now() + 90s; !box && Clock::now() < until;) {
        MarkUserActivity(other);
        box = FindWindow(game::kGameOverTitle, 200ms);
    }
    ASSERT_NE(box, 0U);
    Sleep(300ms);
    const QRect gameFrame = FrameGeometry(window), boxFrame = FrameGeometry(box);
    EXPECT_NEAR(boxFrame.center().x(), gameFrame.center().x(), 2) << "the waiting box over the middle of the game";
    EXPECT_NEAR(boxFrame.center().y(), gameFrame.center().y(), 2);
    // Without a window manager no one keeps the focus where the user put it: the toolkit itself gives
    // it to a modal box. Desktops have one, and refuse the box the focus.
    if (UnderWindowManager()) {
        const Window focus = FocusedWindow();
        EXPECT_TRUE(focus == other || std::count(Children(other).begin(), Children(other).end(), focus))
            << "the other program keeps the keyboard: focus " << focus << ", other " << other << ", box " << box;
        // Wine asks through the box, the window owned by the game that Windows flashes on the game's taskbar
        // button.
        EXPECT_TRUE(WantsAttention(window) || (WindowsBuild() && WantsAttention(box)))
            << "the game's window asks for attention instead";
        Key(other, "Return");
        Sleep(300ms);
        EXPECT_NE(FindWindow(game::kGameOverTitle, 0ms), 0U) << "a Return typed into the other program does not close the box";
    }

    if (UnderWindowManager()) {
        // The keyboard alone brings the player back: the window manager's switcher, then Return.
        real_window::Run("xdotool key alt+Tab");
        Sleep(500ms);
        real_window::Run("xdotool key Return");
    } else {
        Focus(box);
        Key(box, "Return");
    }
    EXPECT_FALSE(WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) > 100; }).isNull())
        << "the box closed and the title screen returned";
}

// A key released while the focus was away for a moment, too short for the toolkit to report, is still
// released for the game: the pair falling fast goes on at the normal step.
TEST(RealWindow, AKeyReleasedWhileTheFocusWasAwayAMomentIsReleased)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    const Window other = OtherProgramWindow();
    Key(window, "space");
    ASSERT_FALSE(WaitFor(window, [](const QImage& image) { return CardTop(image, 1) >= 0 && CardTop(image, 1) < 20; })
                     .isNull());
    KeyDown(window, "x");
    real_window::Run("xdotool windowfocus " + std::to_string(other) + " keyup x windowfocus " + std::to_string(window));
    const QImage before = Grab(window);
    Sleep(200ms);
    const QImage after = Grab(window);
    const int fallen = CardTop(after, 1) - CardTop(before, 1);
    EXPECT_GE(CardTop(after, 1), 0) << "still falling";
    EXPECT_LT(fallen, 40) << "at the normal step (a pixel a tick), not ten";
}

// Waits until the window manager sets this property of the root window to this one value; false after 3 s.
bool RootSays(const char* property, unsigned long value)
{
    for (const auto until = Clock::now() + 3s; Clock::now() < until; Sleep(20ms))
        if (Property(Root(), property) == std::vector{value})
            return true;
    return false;
}

// The box stays with its game: on the game's desktop when the player looks at another, and minimised and
// restored with the game's window, whichever of the two the player minimises.
TEST(RealWindow, TheBoxStaysWithItsGame)
{
    if (!UnderWindowManager())
        GTEST_SKIP() << "desktops and minimising are a window manager's";
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    ASSERT_TRUE(PlayedNearTheEnd(window));
    KeyUp("x");
    // Switches, and waits until the window manager shows that desktop (0 is the first).
    const auto look = [](unsigned long desktop) {
        real_window::Run("xdotool set_desktop " + std::to_string(desktop));
        return RootSays("_NET_CURRENT_DESKTOP", desktop);
    };
    const auto desktops = [] {
        std::ostringstream text;
        for (const char* name : {"_NET_NUMBER_OF_DESKTOPS", "_NET_CURRENT_DESKTOP"})
            for (const unsigned long value : Property(Root(), name))
                text << name << " " << value << "; ";
        return text.str();
    };
    ASSERT_TRUE(look(1)) << "the player looks at the second desktop: " << desktops();
    const Window box = FindWindow(game::kGameOverTitle, 90s, Shown::Any);
    ASSERT_NE(box, 0U);
    Sleep(300ms);
    EXPECT_EQ(Property(box, "_NET_WM_DESKTOP"), Property(window, "_NET_WM_DESKTOP")) << "on the game's desktop";
    // KDE's window manager leaves windows of other desktops mapped: the desktop it gives the box tells.
    EXPECT_NE(Property(box, "_NET_WM_DESKTOP"), Property(Root(), "_NET_CURRENT_DESKTOP"))
        << "not on the desktop the player looks at";
    ASSERT_TRUE(look(0)) << "the player looks at the first desktop again: " << desktops();
    EXPECT_EQ(FindWindow(game::kGameOverTitle, 1s), box) << "shown with its game";

    auto state = [](Window w) {  // WM_STATE: 1 normal, 3 iconic
        const std::vector<unsigned long> value = Property(w, "WM_STATE");
        return value.empty() ? 0UL : value[0];
    };
    // A window manager may refuse either (KDE's refuses a dialog over its shown window); what it does to
    // one, it does to both.
    for (const auto& [name, minimised] : {std::pair{"the box", box}, std::pair{"the game", window}}) {
        SCOPED_TRACE(std::string("minimising ") + name);
        const bool offered = Lists(minimised, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MINIMIZE");
        real_window::Run("xdotool windowminimize " + std::to_string(minimised));
        Sleep(500ms);
        if (offered) {
            EXPECT_EQ(state(minimised), 3U) << "minimised, as the window manager offers";
        }
        EXPECT_EQ(state(box), state(window)) << "the game and its box together";
        real_window::Run("xdotool windowactivate " + std::to_string(window));
        Sleep(500ms);
        EXPECT_EQ(state(window), 1U);
        EXPECT_EQ(state(box), 1U) << "the box came back with its game";
    }
}

// The keys where a US keyboard has Z and X, sent by keycode, whatever script the layout writes on them.
TEST(RealWindow, ZAndXUnderACyrillicLayout)
{
    const unsigned z = KeycodeOf("z"), x = KeycodeOf("x");  // the server starts with the US layout
    ASSERT_NE(z, 0U);
    for (const auto& [layouts, active] : {std::pair{"ru", 0}, std::pair{"us,ru", 1}}) {
        SCOPED_TRACE(std::string(layouts) + ", layout " + std::to_string(active + 1) + " active");
        SetLayouts(layouts, active);
        ASSERT_EQ(KeycodeOf("Cyrillic_ya"), z) << "the Z key writes Я";
        Program program;
        const Window window = program.window();
        ASSERT_NE(window, 0U);
        Key(window, "space");
        ASSERT_FALSE(WaitFor(window, RedLineShows).isNull());
        EXPECT_TRUE(SwapExchangesFaces(Of(window), 1, [&] {
            PhysicalKey(window, z, true);
            PhysicalKey(window, z, false);
        })) << "Z swapped the cards";
        EXPECT_GE(NewPairsWhileHeld(Of(window), 1, [&] { PhysicalKey(window, x, true); },
                                    [&] { PhysicalKey(window, x, false); }),
                  2)
            << "X dropped them fast";
    }
    SetLayouts("us");
}

// What shows of the field below the score at this scale factor besides the falling pair, or "" if
// nothing: a pair that moved must leave no white behind, and its two faces must meet without a seam.
std::string Leftovers(const QImage& screen, double ratio)
{
    const int fieldTop = static_cast<int>(std::ceil(35 * ratio));
    auto whiteIn = [&](int y, int from, int to) {
        int white = 0;
        for (int x = from; x < to; ++x)
            white += Pixel(screen, x, y) == kWhite;
        return white;
    };
    // The pair ends in the lowest row that is white across both faces (a digit never reaches a face's
    // bottom rows), and reaches up over every row with white in it (each face's margins are white).
    int bottom = -1;
    for (int y = screen.height() - 1; y >= fieldTop && bottom < 0; --y)
        if (whiteIn(y, 0, screen.width()) >= 50 * ratio - 2)
            bottom = y;
    if (bottom < 0)
        return "no pair in sight";
    int top = bottom;
    while (top > fieldTop && whiteIn(top - 1, 0, screen.width()) > 0)
        --top;
    const int height = bottom + 1 - top;
    int left = screen.width(), right = -1;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (Pixel(screen, x, y) == kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    std::string found;
    if (std::abs(height - 25 * ratio) >= 1 || std::abs(right + 1 - left - 50 * ratio) >= 1)
        found += "the pair covers " + std::to_string(right + 1 - left) + " x " + std::to_string(height) + " pixels; ";
    if (const int seam = (right + 1 - left) - whiteIn(top + height - 1, left, right + 1))
        found += std::to_string(seam) + " dark pixels in the faces' bottom row; ";
    int trail = 0;
    for (int y = fieldTop; y < screen.height(); ++y)
        trail += (y >= top && y < top + height) ? whiteIn(y, 0, left) + whiteIn(y, right + 1, screen.width())
                                                : whiteIn(y, 0, screen.width());
    if (trail)
        found += std::to_string(trail) + " white pixels outside the pair";
    return found;
}

TEST(RealWindow, NoTrailsNorSeamsAtFractionalScaleFactors)
{
    for (const char* scale : {"1.1", "1.25", "1.5", "1.75", "2"}) {
        SCOPED_TRACE(std::string("QT_SCALE_FACTOR=") + scale);
        Program program(std::map<std::string, std::string>{{"QT_SCALE_FACTOR", scale}});
        const Window window = program.window();
        ASSERT_NE(window, 0U);
        Key(window, "space");
        for (const char* key : {"Right", "Right", "Left", "Right", "Left", "Left", "Left"}) {  // ends in column 1
            Sleep(100ms);
            Key(window, key);
        }
        Sleep(800ms);  // the pair well below the score and still falling
        EXPECT_EQ(Leftovers(Grab(window), std::stod(scale)), "");
    }
}

// Plays a game to its end, X held; the GAME OVER box, 0 if none came. X is released once the box is open.
Window PlayToTheBox(Window window)
{
    Key(window, "space");
    KeyDown(window, "x");
    const Window box = FindWindow(game::kGameOverTitle, 90s);
    KeyUp("x");
    return box;
}

// Regression: while the GAME OVER box held the game modal, the window manager's close of the game (which
// reaches the game as WM_DELETE_WINDOW) was refused, and only a signal ended the program.
TEST(RealWindow, RegressionClosingTheGameWhileItsBoxIsOpenEndsTheProgram)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    ASSERT_NE(PlayToTheBox(window), 0U) << "the box came";
    Sleep(300ms);
    SendDeleteWindow(window);
    EXPECT_EQ(program.WaitForExit(2s), std::optional<int>(0)) << program.Errors();
}

// Regression: another client unmapping or destroying the GAME OVER box left the game frozen, with no box
// to close and no key acting. A box that is gone counts as closed: the title screen comes back.
TEST(RealWindow, RegressionABoxTakenAwayCountsAsClosed)
{
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "unmapped");
        Program program;
        const Window window = program.window();
        ASSERT_NE(window, 0U);
        const Window box = PlayToTheBox(window);
        ASSERT_NE(box, 0U) << "the box came";
        Sleep(300ms);
        if (destroyed)
            DestroyWindow(box);
        else
            real_window::Run("xdotool windowunmap " + std::to_string(box));
        EXPECT_FALSE(WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) > 100; }).isNull())
            << "the title screen returns";
        Key(window, "space");
        EXPECT_FALSE(WaitFor(window, RedLineShows).isNull()) << "a key starts the next game";
    }
}

// Regression: Return held as the game ended, released in another window and pressed once on coming back:
// X flagged that press as a repeat, the box took it for the Return held over it, and a second press was
// needed. A key released while away and pressed afterwards is a fresh press.
TEST(RealWindow, RegressionTheFirstReturnAfterComingBackClosesTheBox)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    const Window other = OtherProgramWindow();
    ASSERT_TRUE(PlayedNearTheEnd(window));
    KeyDown(window, "Return");
    const Window box = FindWindow(game::kGameOverTitle, 90s);
    ASSERT_NE(box, 0U) << "the box came";
    KeyUp("x");
    Sleep(300ms);
    real_window::Run("xdotool windowfocus " + std::to_string(other) + " keyup Return sleep 0.1 windowfocus " +
                     std::to_string(box));
    Sleep(200ms);
    ASSERT_NE(FindWindow(game::kGameOverTitle, 0ms), 0U) << "still open after the held Return";
    Key(box, "Return");
    EXPECT_FALSE(WaitFor(window, [](const QImage& image) { return RedTitlePixels(image) > 100; }, 2s).isNull())
        << "the one press closed the box";
}

// Regression: a box the player had dragged aside went back to the middle when minimised and restored, and
// under Xfce's window manager when the player merely came back to the game.
TEST(RealWindow, RegressionABoxDraggedAsideStaysThere)
{
    if (!UnderWindowManager())
        GTEST_SKIP() << "dragging and minimising are a window manager's";
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    const Window other = OtherProgramWindow();
    const Window box = PlayToTheBox(window);
    ASSERT_NE(box, 0U) << "the box came";
    Sleep(500ms);
    real_window::Run("xdotool windowmove " + std::to_string(box) + " 20 20");
    Sleep(300ms);
    const QPoint aside = FrameGeometry(box).topLeft();
    ASSERT_NE(aside, FrameGeometry(window).center()) << "moved off the middle";
    Focus(other);
    Sleep(300ms);
    Focus(box);
    Sleep(300ms);
    EXPECT_EQ(FrameGeometry(box).topLeft(), aside) << "after the focus went and came back";
    real_window::Run("xdotool windowminimize " + std::to_string(box));
    Sleep(500ms);
    real_window::Run("xdotool windowactivate " + std::to_string(window));
    Sleep(500ms);
    EXPECT_EQ(FrameGeometry(box).topLeft(), aside) << "after minimising and restoring";
}

// Another X client destroys the game's window: the program ends as closing the window ends it.
TEST(RealWindow, AWindowTakenAwayEndsTheProgram)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    Key(window, "space");
    ASSERT_FALSE(WaitFor(window, RedLineShows).isNull());
    real_window::Run("xdotool windowclose " + std::to_string(window));
    EXPECT_EQ(program.WaitForExit(2s), std::optional<int>(0)) << program.Errors();
}

TEST(RealWindow, ClosingMidFallEndsCleanlyAndWritesNoFile)
{
    Program program;
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    Key(window, "space");
    ASSERT_FALSE(WaitFor(window, [](const QImage& image) { return CardTop(image, 1) >= 0; }).isNull());

    SendDeleteWindow(window);
    const std::optional<int> status = program.WaitForExit(1s);
    ASSERT_TRUE(status.has_value()) << "ended within a second";
    EXPECT_EQ(*status, 0);
    const std::string errors = program.Errors();
    EXPECT_FALSE(std::regex_search(errors, std::regex("fault|abort|assert|critical|fatal|QObject|Qt has caught",
                                                      std::regex::icase)))
        << errors;
    EXPECT_TRUE(std::filesystem::is_empty(program.home()));
}

TEST(RealWindow, UnderMemcheckNoErrorAndNoDefiniteLeak)
{
    const std::string log = (std::filesystem::temp_directory_path() / "parukemu2-memcheck.log").string();
    Program program({}, {"valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite", "--error-exitcode=3",
                         "--num-callers=40", "--suppressions=" PARUKEMU2_VALGRIND_SUPPRESSIONS, "--log-file=" + log},
                    60s);
    const Window window = program.window();
    ASSERT_NE(window, 0U) << program.Errors();
    Key(window, "space");
    Sleep(3s);  // play a few seconds
    Key(window, "Right z x");
    Sleep(1s);
    SendDeleteWindow(window);
    const std::optional<int> status = program.WaitForExit(60s);
    std::ifstream in(log);
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << report;
}

TEST(RealWindow, CrispAtTwiceTheDensity)
{
    Program program(std::map<std::string, std::string>{{"QT_SCALE_FACTOR", "2"}});
    const Window window = program.window();
    ASSERT_NE(window, 0U);
    EXPECT_EQ(Geometry(window).size(), QSize(410, 546));
    Key(window, "space");
    const QImage screen = WaitFor(window, [](const QImage& image) {
        return CountPixels(image, QRect(0, 248, 410, 2), [](QRgb c) { return c == kLineRed; }) == 820 &&
               CountPixels(image, QRect(0, 0, 160, 28), [](QRgb c) { return c == kWhite; }) > 0;
    });
    ASSERT_FALSE(screen.isNull()) << "the red line covers both device rows of its logical row, the score shows";
    EXPECT_EQ(CountPixels(screen, QRect(0, 247, 410, 1), [](QRgb c) { return c == kLineRed; }), 0);
    EXPECT_EQ(CountPixels(screen, QRect(0, 250, 410, 1), [](QRgb c) { return c == kLineRed; }), 0);

    // An enlarged 1x image has only uniform 2 x 2 blocks; text drawn at device resolution has others.
    EXPECT_GT(MixedBlocks(screen, QRect(0, 0, 160, 28)), 20) << "the score line is drawn at device resolution";
}

} // namespace
} // namespace real_window
