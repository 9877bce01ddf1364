#include "window/values.h"

#include <array>
#include <charconv>
#include <cmath>

namespace window {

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

} // namespace window
