// The seam's image: a part is copied only from inside it.

#include <gtest/gtest.h>

#include <stdexcept>

#include <window/image.h>

namespace {

// Pixel (x, y) holds y * width + x, so a value tells where it came from.
window::Image Numbered(int width, int height)
{
    window::Image image{width, height, 1, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.push_back(static_cast<std::uint32_t>(i));
    return image;
}

TEST(Image, CopyTakesThePartWithinTheArea)
{
    // Rows are 4 wide, so row 1 gives 4 + 1 and 4 + 2, row 2 gives 8 + 1 and 8 + 2.
    const window::Image part = Numbered(4, 3).Copy(window::Rect{1, 1, 2, 2});
    EXPECT_EQ(part.size(), (window::Size{2, 2}));
    EXPECT_EQ(part.pixels, (std::vector<std::uint32_t>{5, 6, 9, 10}));
}

TEST(Image, RegressionCopyReadPastTheImage)
{
    // In turn: past the right edge (3 + 2 > 4), past the bottom (2 + 2 > 3), left of the image,
    // and no width.
    const window::Image image = Numbered(4, 3);
    for (const window::Rect area : {window::Rect{3, 0, 2, 1}, window::Rect{0, 2, 1, 2}, window::Rect{-1, 0, 1, 1},
                                    window::Rect{0, 0, 0, 1}})
        EXPECT_THROW(image.Copy(area), std::out_of_range) << area.x << "," << area.y << " " << area.w << "x" << area.h;
}

} // namespace
