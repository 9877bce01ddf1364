/*
 * Small independent helpers that round down, turn numbers into text with a leading sign or space,
 * and show a modal message.
 */
#include "window/values.h"

#include <array>
#include <charconv>
#include <cmath>

#include <QMessageBox>

namespace window {

int Floor(double x)
{
    // A plain cast would cut towards zero: -1.5 must give -2.
    return static_cast<int>(std::floor(x));
}

std::string NumberText(int number)
{
    // The space comes before negative numbers too: " 5" and " -5".
    std::string text(1, ' ');
    text += std::to_string(number);
    return text;
}

std::string PrintedNumber(double number)
{
    std::array<char, 64> digits{};
    // Whole numbers go through an integer to avoid an exponent: 100000 gives " 100000 ", not "
    // 1e+05 ". The sign is added separately, so -2.5 gives "-2.5 ".
    const double magnitude = std::fabs(number);
    const auto [end, error] = magnitude == std::floor(magnitude) && magnitude < 1e15
        ? std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<long long>(magnitude))
        : std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
    std::string text(number < 0 ? "-" : " ");
    text.append(digits.data(), error == std::errc() ? end : digits.data());
    text += ' ';
    return text;
}

void ShowMessageBox(std::string_view prompt, MessageBoxButtons, std::string_view title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())), QMessageBox::Ok);
    box.exec();
}

} // namespace window
