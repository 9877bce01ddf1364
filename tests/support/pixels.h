#pragma once
// Pixels of images: what the headless tests read off surfaces and what the real-window tests read
// off the screen. Needs only QtGui.

#include <functional>

#include <QImage>
#include <QRect>

namespace testing_support {

// The colour of one pixel as 0xRRGGBB.
unsigned Pixel(const QImage& image, int x, int y);

// How many pixels of the area match.
int CountPixels(const QImage& image, const QRect& area, const std::function<bool(unsigned)>& match);

// The smallest rectangle around the pixels of this colour within the area; empty when there are none.
QRect BoundsOf(const QImage& image, unsigned colour, const QRect& within);

// How many 2 x 2 blocks of the area, from its top-left on, are not one colour: an image enlarged from
// half the density has none, text drawn at device resolution has many.
int MixedBlocks(const QImage& image, const QRect& area);

} // namespace testing_support
