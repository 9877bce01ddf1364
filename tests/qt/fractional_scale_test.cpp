// At fractional scale factors: cards that move leave nothing behind, and two neighbouring cards meet
// without a seam. The factor comes from the environment, one ctest entry per factor.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <cmath>
#include <cstdlib>

#include <game/form1.h>
#include <window/inspect_qt.h>

#include "forms.h"
#include "pixels.h"

namespace {

using namespace testing_support;

const char* ScaleName()
{
    const char* scale = std::getenv("QT_SCALE_FACTOR");
    return scale ? scale : "1";
}

// Ticks as the timer would, letting the window paint after each one.
void Play(game::Form1& form, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        form.Timer1_Timer();
        QCoreApplication::processEvents();
    }
}

TEST(FractionalScale, APairPlayedSidewaysAndDownLeavesNoTrailAndNoSeam)
{
    SCOPED_TRACE(std::string("scale factor ") + ScaleName());
    auto form = PlayingForm({3, 7, 5, 5, 1, 1});
    form->Timer1.SetInterval(0);  // the test gives every tick: a tick of the real timer could land unpainted
    QWidget& widget = window::WindowWidget(*form);
    const qreal ratio = widget.devicePixelRatioF();
    QCoreApplication::processEvents();

    // Right, right, left, right across the field while falling, then down to rest and a second pair.
    for (const short key : {game::kKeyRight, game::kKeyRight, game::kKeyLeft, game::kKeyRight, game::kKeyLeft}) {
        Play(*form, 23);
        Press(*form, key);
        Release(*form, key);
    }
    Play(*form, 400);
    for (const short key : {game::kKeyRight, game::kKeyRight, game::kKeyRight}) {
        Play(*form, 17);
        Press(*form, key);
        Release(*form, key);
    }
    Play(*form, 31);
    ASSERT_GT(form->cardY[1], 0) << "the second pair is in sight";

    const QImage shown = window::Shown(*form);
    const QImage fresh = window::ToQImage(window::Screen(*form));
    // The window's device size rounds one way and a rendering of it another: compare what both hold.
    // At 0.9 the toolkit's backing store is 185 device pixels wide but its paint events reach only 184 (its
    // own rounding of 184.5): the column it never lets the window paint is left out.
    const QSize both = shown.size().boundedTo(fresh.size()).boundedTo(QSize(std::floor(205 * ratio), std::floor(273 * ratio)));
    ASSERT_GE(both.width(), std::lround(205 * ratio) - 1);
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x)
            if (Pixel(shown, x, y) != Pixel(fresh, x, y) && differing++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "device pixels left behind, the first at " << first.x() << ", " << first.y();

    // Below the digits the pair's faces are white from card 1's left edge to card 2's right edge.
    const auto device = [&](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    // Two device rows above the bottom edge; below a ratio of 1 one row spans more than two logical ones.
    const int row = device(form->cardY[1] + 25) - (ratio < 1 ? 1 : 2);
    for (int x = device(form->cardX[1]); x < device(form->cardX[2] + 25); ++x)
        ASSERT_EQ(Pixel(shown, x, row), 0xFFFFFFU) << "seam at device x " << x;

    // A one-pixel line covers a device row at any ratio, below 1 too: the red line across the window.
    for (int x = 0; x < device(205) - 1; ++x)
        ASSERT_EQ(Pixel(shown, x, device(124)), 0xFF6464U) << "the red line at device x " << x;
}

} // namespace
