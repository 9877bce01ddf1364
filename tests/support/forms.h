#pragma once
// Forms for headless tests: shown, playing, with random digits the test chooses, and keys as the window
// would deliver them.

#include <functional>
#include <memory>
#include <vector>

#include <game/form1.h>

namespace testing_support {

// A key with no part in play (the space bar): it starts a game and does nothing else.
inline constexpr short kAnyKey = 32;

// A shown form whose first pair and later cards get these digits, in this order.
std::unique_ptr<game::Form1> ShownForm(const std::vector<int>& digits = {});

// ShownForm, then a key press that starts play.
std::unique_ptr<game::Form1> PlayingForm(const std::vector<int>& digits = {});

// Ticks until the condition holds; the number of ticks it took, or -1 after the limit.
int TickUntil(game::Form1& form, const std::function<bool()>& done, int limit = 2000);

// Presses and releases a key through the handlers, as the window would.
void Press(game::Form1& form, short keyCode);
void Release(game::Form1& form, short keyCode);

} // namespace testing_support
