#pragma once
// The modal message box the game shows at the end of a game.

#include <string_view>

namespace window {

enum class MessageBoxButtons { OkOnly };

// Modal; returns once the user has closed the box, in whatever way. No tick or key reaches the game meanwhile.
void ShowMessageBox(std::string_view prompt, MessageBoxButtons buttons, std::string_view title);

} // namespace window
