// The value functions: numbers as printed, floors, and the random source.

#include <gtest/gtest.h>

#include <array>

#include <window/random.h>
#include <window/values.h>

namespace {

TEST(Values, NumbersAsTheyArePrintedAndJoined)
{
    // A printed number has a blank or a minus sign in front and a blank behind.
    struct Case {
        double number;
        const char* printed;
    };
    for (const Case& c : {Case{7, " 7 "}, Case{7.0, " 7 "}, Case{0, " 0 "}, Case{12, " 12 "}, Case{-3, "-3 "},
                          Case{2.5, " 2.5 "}})
        EXPECT_EQ(window::PrintedNumber(c.number), c.printed) << c.number;
    // NumberText keeps the blank in front but drops the one behind, so joined text needs no
    // separator of its own.
    EXPECT_EQ(window::NumberText(0), " 0");
    EXPECT_EQ("SCORE" + window::NumberText(12), "SCORE 12");
}

TEST(Values, FloorTakesTheGreaterWholeNumberBelow)
{
    EXPECT_EQ(window::Floor(-0.4), -1);
    EXPECT_EQ(window::Floor(9.99), 9);
    EXPECT_EQ(window::Floor(2.9), 2);
    // Plain integer division would cut -20 / 25 to 0; rounding down gives -1, while the exact -25
    // stays at -1.
    EXPECT_EQ(window::FloorDiv(-20, 25), -1);
    EXPECT_EQ(window::FloorDiv(-25, 25), -1);
    EXPECT_EQ(window::FloorDiv(-26, 25), -2);
    EXPECT_EQ(window::FloorDiv(150, 25), 6);
}

TEST(Values, RandomNeverReachesOneNorADigitTen)
{
    // All 32 bits set is the hardest case: converted straight to float it rounds up to 2^32, and
    // dividing that by 2^32 would give 1.
    const float top = window::random::UnitFromBits(0xFFFFFFFFU);
    EXPECT_LT(top, 1.0F);
    EXPECT_EQ(window::Floor(top * 10.0), 9);
    EXPECT_EQ(window::random::UnitFromBits(0), 0.0F);

    window::random::ClearFeed();
    window::random::FixSeed(42);
    window::SeedRandom();
    std::array<int, 10> seen{};
    for (int i = 0; i < 10000; ++i) {
        const float r = window::NextRandom();
        ASSERT_GE(r, 0.0F);
        ASSERT_LT(r, 1.0F);
        // The index stays within 0 to 9 only because r is below 1, which is asserted first.
        ++seen[static_cast<std::size_t>(window::Floor(r * 10.0))];
    }
    for (const int count : seen)
        EXPECT_NEAR(count, 1000, 150);  // evenly spread
    window::random::FixSeed(std::nullopt);
}

TEST(Values, FixedSeedReplaysAndFedDigitsComeFirst)
{
    window::random::ClearFeed();
    window::random::FixSeed(7);
    window::SeedRandom();
    const float first = window::NextRandom();
    // Seeding again restarts the sequence, so the next number equals the first.
    window::SeedRandom();
    EXPECT_EQ(window::NextRandom(), first);
    window::random::FeedDigits({4, 0, 9});
    EXPECT_EQ(window::Floor(window::NextRandom() * 10.0), 4);
    EXPECT_EQ(window::Floor(window::NextRandom() * 10.0), 0);
    EXPECT_EQ(window::Floor(window::NextRandom() * 10.0), 9);
    window::random::FixSeed(std::nullopt);
}

} // namespace
