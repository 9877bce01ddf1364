#pragma once
// The value functions the game uses: colours, whole-number floors and number text.

#include <cstdint>
#include <string>
#include <string_view>

namespace window {

// red + 256 * green + 65536 * blue, each component 0..255.
using Colour = std::uint32_t;

constexpr Colour RGB(int red, int green, int blue)
{
    return static_cast<Colour>(red + 256 * green + 65536 * blue);
}

// Floor of numerator / denominator toward minus infinity (denominator > 0): FloorDiv(-20, 25) == -1.
constexpr int FloorDiv(int numerator, int denominator)
{
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

// The greatest whole number not above x: Floor(-0.4) == -1.
int Floor(double x);

// A blank and the decimal digits, no trailing blank: NumberText(12) == " 12".
std::string NumberText(int number);

// What Print writes for a number: sign or blank, digits, one trailing blank; a whole real prints as an integer.
std::string PrintedNumber(double number);

} // namespace window
