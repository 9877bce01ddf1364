// The drawing surfaces: Form1's field and the panels, their images, text, lines, boxes and erasing.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <game/facts.h>
#include <window/form.h>
#include <window/inspect.h>

#include "pixels.h"
#include "recording_form.h"

namespace {

using testing_support::BoundsOf;
using testing_support::Pixel;
using testing_support::RecordingForm;
using testing_support::SamePixels;
using window::RGB;

// Colours as Pixel returns them, red in the highest byte: RGB(255, 100, 100) reads back as
// 0xFF6464, since 100 is 0x64.
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kLineRed = 0xFF6464;

// The columns of the image that hold anything but the background colour.
std::pair<int, int> InkColumns(const window::Image& image, unsigned background)
{
    // Both start outside the image, so a surface without ink gives {width, -1}; callers compare
    // the second value with -1 to tell whether anything was drawn.
    int left = image.width, right = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Pixel(image, x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// The first form prints a 9 and then a 10 at the same place, the second only the 10. Equal pixels
// mean nothing of the first text shows through the second.
TEST(Surfaces, AReprintWipesTheTextBeneathIt)
{
    RecordingForm reprinted, fresh;
    for (window::Form* form : {static_cast<window::Form*>(&reprinted), static_cast<window::Form*>(&fresh)})
        form->FontSize = 10;
    reprinted.Print("SCORE" + window::NumberText(9));
    // Print ends with a new line, so the position has to go back to the origin for the second text
    // to land on the first.
    reprinted.CurrentX = reprinted.CurrentY = 0;
    reprinted.Print("SCORE" + window::NumberText(10));
    fresh.Print("SCORE" + window::NumberText(10));
    EXPECT_TRUE(SamePixels(window::SurfaceImage(reprinted), window::SurfaceImage(fresh)));

    reprinted.card(1).CurrentX = -50;
    reprinted.card(1).Print(8);
    // Set again because the first Print left CurrentX at 0; without it the 3 would stand beside
    // the place of the 8.
    reprinted.card(1).CurrentX = -50;
    reprinted.card(1).CurrentY = 0;
    reprinted.card(1).Print(3);
    fresh.card(1).CurrentX = -50;
    // A double here and an int above: both must print as the same 3.
    fresh.card(1).Print(3.0);
    EXPECT_TRUE(SamePixels(window::SurfaceImage(reprinted.card(1)), window::SurfaceImage(fresh.card(1))));
    // Two blank cards would compare equal as well, so this makes sure there is a digit to compare.
    EXPECT_NE(InkColumns(window::SurfaceImage(fresh.card(1)), kWhite).second, -1) << "the 3 is drawn";
}

// The very same text printed again over itself may be left out, as it changes no pixel; but not once
// something else was drawn over it, nor once the surface grew past what the first print could show.
TEST(Surfaces, TheSameTextAgainCoversWhatCameBetween)
{
    RecordingForm again, once;
    for (RecordingForm* form : {&again, &once}) {
        form->FontSize = 10;
        // Narrower than the digit, so the 8 printed first on one of the forms is cut off at column
        // 5.
        form->card(1).SetWidth(5);
    }
    // Only this form has the text already when the loop below runs. If its second Print were
    // skipped as a mere repeat, the red line would stay across the text and the card would keep a
    // cut 8, and the forms would differ.
    again.Print("SCORE" + window::NumberText(9));
    again.card(1).CurrentX = -50;
    again.card(1).Print(8);
    for (RecordingForm* form : {&again, &once}) {
        // Row 6 runs through the line of text that starts at the top of the form, so the print
        // that follows has to cover it.
        form->Line(0, 6, 120, 6, RGB(255, 0, 0));
        form->card(1).SetWidth(25);
        form->CurrentX = form->CurrentY = 0;
        form->Print("SCORE" + window::NumberText(9));
        form->card(1).CurrentX = -50;
        form->card(1).CurrentY = 0;
        form->card(1).Print(8);
    }
    EXPECT_TRUE(SamePixels(window::SurfaceImage(again), window::SurfaceImage(once))) << "the line wiped inside the box";
    EXPECT_TRUE(SamePixels(window::SurfaceImage(again.card(1)), window::SurfaceImage(once.card(1))))
        << "the whole 8 on the grown card";
    EXPECT_GT(InkColumns(window::SurfaceImage(once.card(1)), kWhite).second, 5) << "the 8 reaches past the old width";
}

TEST(Surfaces, CardPositionIsInTwips)
{
    RecordingForm form;
    form.card(2).Print(7);
    const int atZero = InkColumns(window::SurfaceImage(form.card(2)), kWhite).first;
    form.card(2).SetBackColor(RGB(255, 255, 255));
    form.card(2).CurrentX = -50;  // 3 1/3 pixels left
    form.card(2).CurrentY = 0;
    form.card(2).Print(7);
    const int atMinus50 = InkColumns(window::SurfaceImage(form.card(2)), kWhite).first;
    // At 15 twips to the pixel, -50 is 3 1/3 pixels; ink lies on whole columns, so the digit moves
    // by 3 or 4 depending on rounding.
    EXPECT_GE(atZero - atMinus50, 3);
    EXPECT_LE(atZero - atMinus50, 4);
    EXPECT_GT(atMinus50, 0) << "the leading blank comes before the digit";
    EXPECT_EQ(form.card(2).CurrentX, 0) << "a new line";
    // 26 pixels are 390 twips; the tolerance of 30 accepts a line height from 24 to 28 pixels, as
    // fonts differ a little.
    EXPECT_NEAR(form.card(2).CurrentY, 15 * 26, 15 * 2) << "one line of the 24-pixel face, in twips";
}

// Unlike the prints on the form and the cards above, the second text here must not wipe its
// background: the white copy has to remain visible wherever the red strokes do not cover it.
TEST(Surfaces, TransparentTextLeavesTheWhiteCopyBelowAndRight)
{
    RecordingForm form;
    window::Panel& title = form.title;
    title.FontSize = 30;
    title.CurrentX = 12;
    title.CurrentY = 52;
    title.ForeColor = RGB(255, 255, 255);
    title.Print("ぱるけむ２");
    title.CurrentX = 10;
    title.CurrentY = 50;
    title.ForeColor = RGB(255, 0, 0);
    title.Print("ぱるけむ２");
    const window::Image image = window::SurfaceImage(title);
    // Full width, rows 40 to 109, which keeps the search to the band around the two prints.
    const window::Rect area{0, 40, game::kFormSize.width, 70};
    const window::Rect red = BoundsOf(image, kRed, area), white = BoundsOf(image, kWhite, area);
    ASSERT_FALSE(red.isEmpty());
    // White was printed at (12, 52) and red at (10, 50), so the white ink must end exactly 2
    // pixels further right and further down.
    EXPECT_EQ(white.bottomRight(), red.bottomRight() + (window::Point{2, 2}));
}

TEST(Surfaces, BoxesAndLinesCoverWholePixelsAndAreClipped)
{
    RecordingForm form;
    // The line ends at 300 on a form 205 pixels wide: it must fill its row to the last column, one
    // pixel thick, with rows 123 and 125 left black.
    form.Line(0, 124, 300, 124, RGB(255, 100, 100));
    form.Line(50, 126, 74, 300, RGB(0, 0, 0), window::LineShape::Box);
    window::Image image = window::SurfaceImage(form);
    EXPECT_EQ(image.size(), game::kFormSize);
    for (int x = 0; x < game::kFormSize.width; ++x) {
        EXPECT_EQ(Pixel(image, x, 124), kLineRed) << x;
        EXPECT_EQ(Pixel(image, x, 123), kBlack) << x;
        EXPECT_EQ(Pixel(image, x, 125), kBlack) << x;
    }

    // The right and bottom borders would lie at 300, past the last pixel (204, 272), so that pixel
    // belongs to the black inside. Clipping must not pull the border back to the edge.
    form.Line(0, 126, 300, 300, RGB(255, 255, 255), window::LineShape::Box);  // white border, black inside
    image = window::SurfaceImage(form);
    EXPECT_EQ(Pixel(image, 0, 126), kWhite);
    EXPECT_EQ(Pixel(image, 204, 272), kBlack) << "the border lies outside the client area";
    EXPECT_EQ(Pixel(image, 100, 200), kBlack);

    form.Line(0, 0, 300, 300, RGB(0, 0, 0), window::LineShape::Box);
    image = window::SurfaceImage(form);
    EXPECT_EQ(BoundsOf(image, kBlack, image.rect()), image.rect());
}

TEST(Surfaces, BackColorAndClsEraseButLeaveTheButton)
{
    RecordingForm form;
    form.Show();
    form.title.SetBackColor(RGB(0, 0, 0));
    form.title.CurrentX = 5;
    form.title.CurrentY = 5;
    form.title.Print("text");
    // Without ink at this point, the check after Cls would pass even if Cls erased nothing.
    ASSERT_NE(InkColumns(window::SurfaceImage(form.title), kBlack).second, -1);
    form.title.Cls();
    EXPECT_EQ(InkColumns(window::SurfaceImage(form.title), kBlack).second, -1);
    // Cls also takes the print position back to the origin, so the next Print starts at the top
    // left.
    EXPECT_EQ(form.title.CurrentX, 0);
    EXPECT_EQ(form.title.CurrentY, 0);

    EXPECT_TRUE(window::Command1Shown(form));
    // The button sits on the panel just erased; it must still be shown and still pass its click to
    // the form.
    window::ClickCommand1(form);
    EXPECT_EQ(form.clicks, 1);
    form.title.SetVisible(false);
    EXPECT_FALSE(window::Command1Shown(form)) << "hidden with its panel";
}

TEST(Surfaces, PanelsAboveTheClientAreaDoNotShow)
{
    RecordingForm form;
    form.Show();
    // With the title out of the way, the pixel tested below is either the form's black or the
    // card's white.
    form.title.SetVisible(false);
    struct Case {
        int top;
        bool bottomRowShows;
    };
    // A card is 25 pixels high: at -25 its last row is row -1, just out of sight, and at -24 it is
    // row 0, the only one showing.
    for (const Case& c : {Case{-200, false}, Case{-25, false}, Case{-24, true}}) {
        form.card(1).Move(25, c.top);
        const window::Image screen = window::Screen(form);
        // Column 30 lies within the card, whose left edge is at 25.
        EXPECT_EQ(Pixel(screen, 30, 0) == kWhite, c.bottomRowShows) << c.top;
    }
}

} // namespace
