// On a screen of twice the density: the same logical layout, drawn at device resolution.

#include <gtest/gtest.h>

#include <QWidget>

#include <window/inspect_qt.h>

#include "forms.h"
#include "pixels.h"

namespace {

using namespace testing_support;

TEST(HighDensity, KeepsTheLogicalLayoutAndCoversWholeLogicalPixels)
{
    auto form = PlayingForm({3, 7});
    EXPECT_EQ(window::WindowWidget(*form).size(), QSize(205, 273));
    form->Timer1_Timer();
    form->Line(50, 126, 74, 300, window::RGB(0, 0, 0), window::LineShape::Box);

    const QImage screen = window::ToQImage(window::Screen(*form));
    ASSERT_EQ(screen.size(), QSize(410, 546));
    for (int x = 0; x < 410; ++x) {
        ASSERT_EQ(Pixel(screen, x, 247), 0x000000U) << x;
        ASSERT_EQ(Pixel(screen, x, 248), 0xFF6464U) << x;
        ASSERT_EQ(Pixel(screen, x, 249), 0xFF6464U) << x;
        ASSERT_EQ(Pixel(screen, x, 250), 0x000000U) << x;
    }

    // The card at logical (25, -24) shows its bottom logical row as two device rows at x 50..99.
    form->card(1).Move(25, -24);
    const QImage moved = window::ToQImage(window::Screen(*form));
    EXPECT_EQ(Pixel(moved, 50, 0), 0xFFFFFFU);
    EXPECT_EQ(Pixel(moved, 99, 1), 0xFFFFFFU);
    EXPECT_NE(Pixel(moved, 49, 0), 0xFFFFFFU);
    EXPECT_NE(Pixel(moved, 50, 2), 0xFFFFFFU);
}

TEST(HighDensity, TextIsDrawnAtDeviceResolution)
{
    auto form = ShownForm();
    const QImage screen = window::ToQImage(window::Screen(*form));
    EXPECT_GT(MixedBlocks(screen, QRect(0, 80, 402, 140)), 100) << "an enlarged 1x image has only uniform 2 x 2 blocks";
}

} // namespace
