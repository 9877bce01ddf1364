// The theme's icons: drawn from the digits' shapes, every stroke the same whole number of pixels wide.

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "seven_segment_icon.h"

namespace {

// The lengths of the white runs along each row (or, across, each column).
std::vector<int> Runs(const QImage& image, bool alongRows)
{
    std::vector<int> runs;
    const int lines = alongRows ? image.height() : image.width();
    const int length = alongRows ? image.width() : image.height();
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        for (int at = 0; at <= length; ++at) {
            const bool white = at < length && (alongRows ? image.pixel(at, line) : image.pixel(line, at)) == 0xFFFFFFFFU;
            if (white) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
    }
    return runs;
}

// Across a stroke a run is one stroke wide; along one it is at least two. Strokes of uneven width, as
// an enlargement by 1.5 gives, show as runs in between.
TEST(Icon, EveryStrokeIsOneWidthOfWholePixels)
{
    for (const int size : {16, 48, 64}) {
        SCOPED_TRACE(size);
        const QImage image = icon::Draw(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        const int stroke = size / 16;
        for (const bool alongRows : {true, false})
            for (const int run : Runs(image, alongRows))
                ASSERT_TRUE(run == stroke || run >= 2 * stroke) << "a run of " << run << (alongRows ? " in a row" : " in a column");
        EXPECT_GT(Runs(image, true).size(), 10U);
    }
}

} // namespace
