#include "title_bar.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include <QRect>

#include "pixels.h"

namespace testing_support {
namespace {

using Marks = std::vector<std::vector<bool>>;

// Which pixels of a title bar differ from the bar itself, row by row as a bar may be shaded: the letters,
// the icon and the buttons.
Marks MarksOf(const QImage& bar)
{
    Marks marks;
    for (int y = 0; y < bar.height(); ++y) {
        std::map<unsigned, int> counts;
        for (int x = 0; x < bar.width(); ++x)
            ++counts[Pixel(bar, x, y)];
        const unsigned ground =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
                ->first;
        std::vector<bool> row;
        for (int x = 0; x < bar.width(); ++x) {
            const unsigned c = Pixel(bar, x, y);
            row.push_back(std::abs(qRed(c) - qRed(ground)) + std::abs(qGreen(c) - qGreen(ground)) +
                              std::abs(qBlue(c) - qBlue(ground)) >
                          150);
        }
        marks.push_back(std::move(row));
    }
    return marks;
}

bool At(const Marks& marks, int x, int y)
{
    return y >= 0 && y < static_cast<int>(marks.size()) && x >= 0 &&
           x < static_cast<int>(marks[static_cast<std::size_t>(y)].size()) &&
           marks[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// A mark matched by one a pixel to either side: the same letters may fall at another fraction of a pixel
// and be smoothed otherwise.
bool Near(const Marks& marks, int x, int y)
{
    return At(marks, x - 1, y) || At(marks, x, y) || At(marks, x + 1, y);
}

} // namespace

bool SameLetters(const QImage& bar, const QImage& reference)
{
    if (reference.isNull() || bar.isNull() || reference.width() < 500)
        return false;
    const Marks letters = MarksOf(reference);
    const Marks marks = MarksOf(bar);
    // The caption's letters: away from the wide window's icon and buttons, and not a line across.
    QRect text;
    for (int y = 0; y < reference.height(); ++y) {
        const auto& row = letters[static_cast<std::size_t>(y)];
        if (std::count(row.begin() + 150, row.end() - 150, true) * 2 > reference.width() - 300)
            continue;
        for (int x = 150; x < reference.width() - 150; ++x)
            if (row[static_cast<std::size_t>(x)])
                text |= QRect(x, y, 1, 1);
    }
    if (text.isEmpty())
        return false;
    int lettered = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            lettered += At(letters, x, y);
    // The best place for them in the bar: the fewest letter pixels missing there and marks not expected.
    int best = 2 * lettered;
    for (int dy = -3; dy <= 3; ++dy)
        for (int left = 0; left + text.width() <= bar.width(); ++left) {
            int differ = 0;
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = 0; x < text.width(); ++x) {
                    const int barX = left + x, barY = y + dy, textX = text.left() + x;
                    differ += (At(letters, textX, y) && !Near(marks, barX, barY)) ||
                              (At(marks, barX, barY) && !Near(letters, textX, y));
                }
            best = std::min(best, differ);
        }
    return best * 10 <= lettered;  // a few edge pixels may differ; a missing letter is far more
}

QImage SettledBar(const std::function<QImage()>& grab, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    QImage before = grab();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QImage now = grab();
        // A compositor shows black where it has not painted yet; no desktop here draws a black bar.
        const int area = now.width() * now.height();
        const bool drawn = !now.isNull() && CountPixels(now, now.rect(), [](unsigned c) { return c == 0; }) * 2 < area &&
                           CountPixels(now, now.rect(), [first = Pixel(now, 0, now.height() / 2)](unsigned c) {
                               return c != first;
                           }) > 0;
        if ((drawn && now == before) || std::chrono::steady_clock::now() > until)
            return now;
        before = std::move(now);
    }
}

} // namespace testing_support
