/*
 * Builds forms and drives them by calling their handlers directly, so a test's time passes only in
 * Timer1_Timer calls.
 */
#include "forms.h"

#include <window/random.h>

namespace testing_support {

std::unique_ptr<game::Form1> ShownForm(const std::vector<int>& digits)
{
    // Digits an earlier test left unread would otherwise come first; the feed is filled before the
    // form is made and shown.
    window::random::ClearFeed();
    window::random::FeedDigits(digits);
    auto form = std::make_unique<game::Form1>();
    form->Show();
    return form;
}

std::unique_ptr<game::Form1> PlayingForm(const std::vector<int>& digits)
{
    auto form = ShownForm(digits);
    Press(*form, kAnyKey);
    return form;
}

int TickUntil(game::Form1& form, const std::function<bool()>& done, int limit)
{
    for (int ticks = 0; ticks < limit; ++ticks) {
        if (done())
            return ticks;
        form.Timer1_Timer();
    }
    // The condition is checked before each tick, so 0 means it already held, and once more after
    // the last.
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

} // namespace testing_support
