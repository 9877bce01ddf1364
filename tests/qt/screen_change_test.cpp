// Moved to a screen of another scale, the window draws everything again at that screen's ratio.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <window/inspect_qt.h>
#include <window/random.h>

#include "forms.h"
#include "pixels.h"

namespace {

using namespace testing_support;

void MoveTo(game::Form1& form, QScreen* screen)
{
    QWidget& widget = window::WindowWidget(form);
    widget.winId();  // makes its window
    widget.windowHandle()->setScreen(screen);
    QCoreApplication::processEvents();
}

// The same game on the second screen: there from the start, or moved there at some point of play.
std::unique_ptr<game::Form1> Game(bool movedAfter, int ticks)
{
    QScreen* second = QGuiApplication::screens().at(1);
    window::random::ClearFeed();
    window::random::FeedDigits({3, 7, 1, 9, 4, 2});
    auto form = std::make_unique<game::Form1>();
    if (!movedAfter)
        MoveTo(*form, second);
    form->Show();
    if (ticks > 0) {
        Press(*form, kAnyKey);
        form->Timer1.SetInterval(0);  // the test gives the ticks
    }
    for (int tick = 0; tick < ticks; ++tick)
        form->Timer1_Timer();
    if (movedAfter)
        MoveTo(*form, second);
    return form;
}

TEST(ScreenChange, DrawsAsAFreshStartOnTheNewScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ASSERT_EQ(screens[0]->devicePixelRatio(), 1);
    ASSERT_EQ(screens[1]->devicePixelRatio(), 2);
    for (const int ticks : {0, 150, 400}) {  // the title screen; a pair falling; cards settled below
        SCOPED_TRACE(testing::Message() << ticks << " ticks");
        const auto fresh = Game(false, ticks);
        const auto moved = Game(true, ticks);
        const QImage expected = window::ToQImage(window::Screen(*fresh)), shown = window::ToQImage(window::Screen(*moved));
        ASSERT_EQ(expected.size(), QSize(410, 546));
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_EQ(shown, expected);
        // Drawn over the whole window at the new ratio, not in its top-left quarter at the old one.
        if (ticks == 0)
            EXPECT_GT(CountPixels(shown, QRect(210, 0, 200, 546), [](QRgb c) { return c == 0xFF0000; }), 100);
        else
            EXPECT_EQ(Pixel(shown, 409, 249), 0xFF6464U) << "the red line, two device rows";
        EXPECT_GT(MixedBlocks(shown, QRect(0, 0, 410, 546)), 50) << "text drawn at the new ratio, not enlarged";
    }
}

} // namespace
