#pragma once
// The GAME OVER box's rule on every platform: where it stands over the game, how wide its title needs it,
// and which keys it takes.

#include "held_keys.h"
#include "window/geometry.h"
#include "window/values.h"

namespace window {

// The least size of a title bar's font: the big desktops' title bars use 11 points.
inline constexpr double kBoxTitleLeastPoints = 11;

// The box's frame over the middle of the game's frame; a half pixel goes up and left.
constexpr Point BoxPlace(const Rect& gameFrame, Size boxFrame)
{
    return {gameFrame.x + FloorDiv(gameFrame.w - boxFrame.width, 2), gameFrame.y + FloorDiv(gameFrame.h - boxFrame.height, 2)};
}

// As wide as its title needs in a title bar (the title's advance and the bar font's line height, in
// device pixels), with room for the frame's icon and three buttons, each about 1.75 lines with spacing.
constexpr int BoxTitleWidth(double titleAdvance, double lineHeight)
{
    const double width = titleAdvance + 4 * 1.75 * lineHeight;
    const int whole = static_cast<int>(width);
    return whole < width ? whole + 1 : whole;
}

// The keys inside the box. A press of a key held since before the box opened does not close it, nor does
// a repeat: a Return held at the end of a game would close the box before the score could be read.
// A release stays pending, as in the game's window; the game gets no key-up while the box is open.
class BoxKeys {
public:
    explicit BoxKeys(HeldKeys& keys) : keys_(keys) {}

    // True when the box must not see this press.
    bool Refuses(int keyCode, unsigned scanCode, unsigned long timestamp, bool autoRepeat)
    {
        return keys_.Pressed(keyCode, scanCode, timestamp, autoRepeat).press != HeldKeys::Press::Fresh;
    }
    void Released(int keyCode, unsigned long timestamp) { keys_.Released(keyCode, timestamp); }

    // For a box the backend draws itself: true when this press closes it, a fresh Return, Escape or Space,
    // the keys a desktop's box answers to.
    bool Closes(int keyCode, unsigned scanCode, unsigned long timestamp, bool autoRepeat)
    {
        constexpr int kReturn = 13, kEscape = 27, kSpace = 32;
        return !Refuses(keyCode, scanCode, timestamp, autoRepeat) &&
               (keyCode == kReturn || keyCode == kEscape || keyCode == kSpace);
    }

private:
    HeldKeys& keys_;
};

} // namespace window
