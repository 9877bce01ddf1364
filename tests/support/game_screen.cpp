/*
 * Finds card faces and red pixels in single screenshots by exact colour, then builds timed checks
 * on top of that. WaitFor polls the caller's screenshot function, and the speed and swap checks
 * use it to catch a starting image before they measure or press anything. No state is kept between
 * calls.
 */
#include "game_screen.h"

#include <thread>

#include <game/facts.h>

#include "pixels.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr unsigned kWhite = 0xFFFFFF;

} // namespace

int CardTop(const QImage& image, int column)
{
    // Column 1 covers x 25 to 49; 20 white pixels of those 25 are enough for an edge row.
    auto whiteRow = [&](int y) {
        int white = 0;
        for (int x = 25 * column; x < 25 * (column + 1); ++x)
            white += Pixel(image, x, y) == kWhite;
        return white >= 20;
    };
    // Edges 24 rows apart make a face 25 pixels high. A null image has height 0, so the result is
    // -1.
    for (int y = 0; y + 24 < image.height(); ++y)
        if (whiteRow(y) && whiteRow(y + 24))
            return y;
    return -1;
}

int RedTitlePixels(const QImage& image)
{
    return CountPixels(image, QRect(0, 40, game::kFormSize.width, 70), [](unsigned c) { return c == 0xFF0000; });
}

bool RedLineShows(const QImage& image)
{
    return CountPixels(image, QRect(0, 124, game::kFormSize.width, 1), [](unsigned c) { return c == 0xFF6464; }) == game::kFormSize.width;
}

QImage WaitFor(const Screenshot& screenshot, const std::function<bool(const QImage&)>& done,
               std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    do {
        QImage image = screenshot();
        // Null screenshots are retried, so the condition never sees one. At least one screenshot
        // is taken, even with a zero limit.
        if (!image.isNull() && done(image))
            return image;
        std::this_thread::sleep_for(10ms);
    } while (Clock::now() < until);
    return {};
}

double FallSpeed(const Screenshot& screenshot, int column)
{
    const QImage first = WaitFor(screenshot, [&](const QImage& image) {
        const int top = CardTop(image, column);
        return top > 0 && top < 80;
    }, 8s);
    if (first.isNull())
        return 0;
    const auto t0 = Clock::now();
    const int y0 = CardTop(first, column);
    std::this_thread::sleep_for(1000ms);
    const int y1 = CardTop(screenshot(), column);
    // Measured, since the second screenshot adds to the one-second sleep: 50 pixels in 1010 ms
    // gives about 0.0495.
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return (y1 - y0) / elapsed;
}

bool SwapExchangesFaces(const Screenshot& screenshot, int column, const std::function<void()>& pressZ)
{
    const QImage before = WaitFor(screenshot, [&](const QImage& image) {
        return CardTop(image, column) >= 0 && CardTop(image, column + 1) >= 0;
    }, 2s);
    if (before.isNull())
        return false;
    // Cut relative to the card's own top, so faces still compare equal after the pair has fallen
    // further.
    auto face = [](const QImage& image, int at) { return image.copy(25 * at + 2, CardTop(image, at) + 2, 21, 21); };
    pressZ();
    const QImage after = WaitFor(screenshot, [&](const QImage& image) {
        return CardTop(image, column) >= 0 && face(image, column) == face(before, column + 1) &&
               face(image, column + 1) == face(before, column);
    }, 1s);
    return !after.isNull();
}

int NewPairsWhileHeld(const Screenshot& screenshot, int column, const std::function<void()>& hold,
                      const std::function<void()>& release)
{
    int newPairs = 0, lastTop = CardTop(screenshot(), column);
    hold();
    for (const auto until = Clock::now() + 1600ms; Clock::now() < until; std::this_thread::sleep_for(15ms)) {
        const int top = CardTop(screenshot(), column);
        // Only a jump up of more than 50 pixels counts: 200 to 30 does, 200 to 160 does not.
        if (top >= 0 && lastTop >= 0 && top + 50 < lastTop)
            ++newPairs;
        // Kept while no card shows, so a pair appearing after a gap is compared with the last top
        // seen.
        if (top >= 0)
            lastTop = top;
    }
    release();
    return newPairs;
}

} // namespace testing_support
