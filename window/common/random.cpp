/*
 * Serves random numbers from one source shared by the whole program: values fed in come first, in
 * order, then the engine's. A fixed seed takes effect at the next SeedRandom, which leaves fed
 * values in place.
 */
#include "window/random.h"

#include <chrono>
#include <deque>
#include <random>

namespace window {
namespace {

struct RandomSource {
    std::mt19937 engine;
    std::optional<std::uint32_t> fixedSeed;
    std::deque<float> fed;
};

RandomSource& Source()
{
    static RandomSource source;
    return source;
}

} // namespace

void SeedRandom()
{
    RandomSource& source = Source();
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    source.engine.seed(source.fixedSeed.value_or(static_cast<std::uint32_t>(now ^ (now >> 32))));
}

float NextRandom()
{
    RandomSource& source = Source();
    if (!source.fed.empty()) {
        const float value = source.fed.front();
        source.fed.pop_front();
        return value;
    }
    return random::UnitFromBits(static_cast<std::uint32_t>(source.engine()));
}

namespace random {

float UnitFromBits(std::uint32_t bits)
{
    // A float holds 24 bits exactly, so nothing rounds up to 1: 0x80000000 gives 0.5 and
    // 0xFFFFFFFF gives 16777215/16777216.
    return static_cast<float>(bits >> 8) * 0x1p-24F;
}

void FixSeed(std::optional<std::uint32_t> seed)
{
    Source().fixedSeed = seed;
}

void Feed(const std::vector<float>& values)
{
    Source().fed.insert(Source().fed.end(), values.begin(), values.end());
}

void FeedDigits(const std::vector<int>& digits)
{
    // Aims at the middle of the digit's tenth, so rounding cannot tip it into a neighbour: 3
    // becomes 0.35.
    for (const int digit : digits)
        Source().fed.push_back((static_cast<float>(digit) + 0.5F) / 10.0F);
}

void ClearFeed()
{
    Source().fed.clear();
}

} // namespace random
} // namespace window
