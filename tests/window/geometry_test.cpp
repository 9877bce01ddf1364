// Logical rectangles in device pixels: neighbours meet with no gap or overlap, and no line vanishes.

#include <gtest/gtest.h>

#include <window/geometry.h>

namespace {

using window::DeviceRect;
using window::Rect;

struct Mapped {
    const char* name;
    double ratio;
    Rect logical;
    Rect device;
};

class DeviceRectTest : public testing::TestWithParam<Mapped> {};

TEST_P(DeviceRectTest, Maps)
{
    EXPECT_EQ(DeviceRect(GetParam().logical, GetParam().ratio), GetParam().device);
}

// The red line is row 124 across the window; the browser hands 90 % zoom over as 0.8999….
INSTANTIATE_TEST_SUITE_P(Ratios, DeviceRectTest, testing::Values(
    Mapped{"TheRedLineAtTwice", 2, {0, 124, 205, 1}, {0, 248, 410, 2}},
    Mapped{"RegressionTheRedLineVanishedAtNinetyPercentZoom", 0.8999999761581421, {0, 124, 205, 1}, {0, 112, 184, 1}},
    Mapped{"TheRedLineAtAThird", 0.33, {0, 124, 205, 1}, {0, 41, 68, 1}},
    Mapped{"TheRedLineAtAQuarter", 0.25, {0, 124, 205, 1}, {0, 31, 51, 1}},
    Mapped{"AColumnOneLogicalPixelWideAtAQuarter", 0.25, {125, 0, 1, 273}, {31, 0, 1, 68}},
    Mapped{"AnEmptyRectangleStaysEmpty", 0.25, {5, 5, 0, 3}, {1, 1, 0, 1}}),
    [](const testing::TestParamInfo<Mapped>& info) { return std::string(info.param.name); });

TEST(DeviceRect, NeighboursAtOneAndAHalfMeetWithNoGapOrOverlap)
{
    const Rect left = DeviceRect({0, 0, 25, 25}, 1.5), right = DeviceRect({25, 0, 25, 25}, 1.5);
    EXPECT_EQ(left.x + left.w, right.x);
}

} // namespace
