#pragma once
// Reading the game off a screenshot of its client area (205 x 273 at 100 %), for the tests of the real
// program on X11 and on Wayland alike.

#include <chrono>
#include <functional>

#include <QImage>

namespace testing_support {

using Screenshot = std::function<QImage()>;

// The top edge of the whole card face in a column (1..6), -1 when none shows. A face's top and bottom
// rows are solid white, which no digit drawn on the field is, and the digit lies between them.
int CardTop(const QImage& image, int column);

// The red letters of the title screen.
int RedTitlePixels(const QImage& image);

// The red line across the field, whole: play has begun and nothing covers it.
bool RedLineShows(const QImage& image);

// Takes screenshots until the condition holds; the one that satisfied it, or a null image.
QImage WaitFor(const Screenshot& screenshot, const std::function<bool(const QImage&)>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

// Pixels per millisecond that the card in a column falls, over about a second from near the top.
double FallSpeed(const Screenshot& screenshot, int column);

// Z pressed while the pair shows in this column and the next one exchanges their faces.
bool SwapExchangesFaces(const Screenshot& screenshot, int column, const std::function<void()>& pressZ);

// How many new pairs came at the top while X was held for 1.6 s, the pair watched in this column.
int NewPairsWhileHeld(const Screenshot& screenshot, int column, const std::function<void()>& hold,
                      const std::function<void()>& release);

} // namespace testing_support
