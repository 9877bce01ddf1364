#include "window/values.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    // The fewest digits that read back as the same number (every libc has printf; not every one has a
    // floating-point to_chars).
    std::array<char, 64> digits{};
    const double magnitude = std::fabs(number);
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(digits.data(), digits.size(), "%.*g", precision, magnitude);
        if (std::strtod(digits.data(), nullptr) == magnitude)
            break;
    }
    std::string text(number < 0 ? "-" : " ");
    text += digits.data();
    text += ' ';
    return text;
}

} // namespace window
