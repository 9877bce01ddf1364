#include "board_text.h"

#include <sstream>

#include <window/random.h>

#include "inspect.h"

namespace testing_support {

void SetColumn(game::Form1& form, int column, std::string_view digits)
{
    std::vector<int> values;
    std::istringstream in{std::string(digits)};
    for (int digit = 0; in >> digit;)
        values.push_back(digit);
    for (int row = 0; row <= 6; ++row)
        form.board[column * 10 + row] = game::kEmpty;
    int row = 7 - static_cast<int>(values.size());
    for (const int digit : values)
        form.board[column * 10 + row++] = digit;
}

std::string ColumnText(const game::Form1& form, int column)
{
    std::string text;
    for (int row = 0; row <= 6; ++row) {
        const int cell = form.board[column * 10 + row];
        if (cell == game::kEmpty)
            continue;
        if (!text.empty())
            text += ' ';
        text += std::to_string(cell);
    }
    return text;
}

std::unique_ptr<game::Form1> ShownForm(const std::vector<int>& digits)
{
    window::random::ClearFeed();
    window::random::FeedDigits(digits);
    auto form = std::make_unique<game::Form1>();
    form->Show();
    return form;
}

std::unique_ptr<game::Form1> PlayingForm(const std::vector<int>& digits)
{
    auto form = ShownForm(digits);
    Press(*form, 32);
    return form;
}

int TickUntil(game::Form1& form, const std::function<bool()>& done, int limit)
{
    for (int ticks = 0; ticks < limit; ++ticks) {
        if (done())
            return ticks;
        form.Timer1_Timer();
    }
    return done() ? limit : -1;
}

void Press(game::Form1& form, short keyCode)
{
    short shift = 0;
    form.Form_KeyDown(keyCode, shift);
}

void Release(game::Form1& form, short keyCode)
{
    short shift = 0;
    form.Form_KeyUp(keyCode, shift);
}

unsigned Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFU;
}

QImage ImageOf(window::Surface& surface)
{
    return window::ImplOf(surface).Image().convertToFormat(QImage::Format_RGB32);
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(unsigned)>& match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(Pixel(image, x, y));
    return count;
}

QRect BoundsOf(const QImage& image, unsigned colour, const QRect& within)
{
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (Pixel(image, x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace testing_support
