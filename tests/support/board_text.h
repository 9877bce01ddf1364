#pragma once
// Boards written as text, and a form whose random digits the test chooses.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QRect>

#include <game/form1.h>

namespace testing_support {

// Stacks the digits of "9 8 3" on the floor of a column, top to bottom (3 lands in row 6).
void SetColumn(game::Form1& form, int column, std::string_view digits);

// The settled digits of a column, top to bottom, as "9 8 3"; "" when it is empty.
std::string ColumnText(const game::Form1& form, int column);

// A shown form whose first pair and later cards get these digits, in this order.
std::unique_ptr<game::Form1> ShownForm(const std::vector<int>& digits = {});

// ShownForm, then a key press that starts play.
std::unique_ptr<game::Form1> PlayingForm(const std::vector<int>& digits = {});

// Ticks until the condition holds; the number of ticks it took, or -1 after the limit.
int TickUntil(game::Form1& form, const std::function<bool()>& done, int limit = 2000);

// Presses and releases a key through the handlers, as the window would.
void Press(game::Form1& form, short keyCode);
void Release(game::Form1& form, short keyCode);

// The colour of one pixel as 0xRRGGBB.
unsigned Pixel(const QImage& image, int x, int y);

// A surface's own image (Form1's field, a panel), as 0xRRGGBB pixels.
QImage ImageOf(window::Surface& surface);

// How many pixels of the area match.
int CountPixels(const QImage& image, const QRect& area, const std::function<bool(unsigned)>& match);

// The smallest rectangle around the pixels of this colour within the area; empty when there are none.
QRect BoundsOf(const QImage& image, unsigned colour, const QRect& within);

} // namespace testing_support
