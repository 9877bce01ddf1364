#pragma once
// The random source the game draws its digits from, and its controls, so that a test or a replay draws
// known numbers.

#include <cstdint>
#include <optional>
#include <vector>

namespace window {

// Reseeds the random source from the clock (or from the seed a test fixed).
void SeedRandom();

// Uniform in 0 <= r < 1; never 1.
float NextRandom();

} // namespace window

namespace window::random {

// Maps a generator's 32-bit output to 0 <= r < 1 from its top 24 bits, exactly as a float.
float UnitFromBits(std::uint32_t bits);

// With a seed, SeedRandom seeds from it instead of the clock; std::nullopt restores the clock.
void FixSeed(std::optional<std::uint32_t> seed);

// Queues values that NextRandom returns before the generator's own, in order (each in [0, 1)).
void Feed(const std::vector<float>& values);

// Queues the numbers that make floor(NextRandom() * 10) give these digits.
void FeedDigits(const std::vector<int>& digits);

// Drops what was fed and not yet drawn.
void ClearFeed();

} // namespace window::random
