#include "window/values.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <deque>
#include <random>

#include <QMessageBox>

#include "window/random.h"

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

int Floor(double x)
{
    return static_cast<int>(std::floor(x));
}

std::string NumberText(int number)
{
    std::string text(1, ' ');
    text += std::to_string(number);
    return text;
}

std::string PrintedNumber(double number)
{
    std::array<char, 64> digits{};
    const double magnitude = std::fabs(number);
    const auto [end, error] = magnitude == std::floor(magnitude) && magnitude < 1e15
        ? std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<long long>(magnitude))
        : std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
    std::string text(number < 0 ? "-" : " ");
    text.append(digits.data(), error == std::errc() ? end : digits.data());
    text += ' ';
    return text;
}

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

void ShowMessageBox(std::string_view prompt, MessageBoxButtons, std::string_view title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())), QMessageBox::Ok);
    box.exec();
}

namespace random {

float UnitFromBits(std::uint32_t bits)
{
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
    for (const int digit : digits)
        Source().fed.push_back((static_cast<float>(digit) + 0.5F) / 10.0F);
}

void ClearFeed()
{
    Source().fed.clear();
}

} // namespace random
} // namespace window
