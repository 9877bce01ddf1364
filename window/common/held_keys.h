#pragma once
// Every fact the window keeps about keys held down, shared by the game's window and the GAME OVER box.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace window {

// How the platform tells a held key's repeats.
enum class Repeats {
    Flagged,  // each repeat a press marked as one (Windows, browsers): a release is real at once
    // X sends some repeats unflagged, as a release and a press of the key at one instant: a release stays
    // pending until the events already queued are handled, and a press at its instant takes it back,
    // however late that press comes.
    SplitAtOneInstant,
};

class HeldKeys {
public:
    explicit HeldKeys(Repeats repeats) : repeats_(repeats) {}

    enum class Press {
        Fresh,     // a new press
        Repeat,    // the key repeating while held
        HeldOver,  // a key held since before a box opened or closed, or since the focus went: ignored
                   // until it is released and pressed afresh
    };
    struct PressOutcome {
        std::optional<int> released;  // a pending release found real: it comes before this press
        Press press;
    };

    // scanCode: the key's place on the keyboard, as the display numbers it.
    PressOutcome Pressed(int keyCode, unsigned scanCode, unsigned long timestamp, bool autoRepeat);
    // A release not flagged as a repeat. Returns the release now known to be real: this one where repeats
    // are flagged; where they split, the one pending before, and this one is pending from now.
    std::optional<int> Released(int keyCode, unsigned long timestamp);
    // The pending release, now known to be real.
    std::optional<int> TakeRelease();

    // The focus went to another program, which gets the real releases: every key down is released now,
    // the pending release first, and held over.
    std::vector<int> ReleaseAll();
    // A box opens or closes: the keys down now must not act on what comes after it.
    void HoldOver();
    // The focus is back: releases the keys down whose places the keyboard no longer holds, since their
    // releases went elsewhere, and no longer holds over the keys released meanwhile. A key released away
    // and pressed afterwards is pressed afresh, even when the display flags that press as a repeat, as X
    // does for a key whose release it sent to another window.
    std::vector<int> ReleaseThoseUp(const std::function<bool(unsigned scanCode)>& isDown);

private:
    Repeats repeats_;
    std::map<int, unsigned> down_;      // key code → scan code, pressed and not yet released
    std::map<int, unsigned> heldOver_;  // likewise, for the keys held over
    std::set<int> releasedAway_;        // found released on the focus's return, not pressed since
    int lastReleaseCode_ = -1;
    unsigned long lastReleaseTime_ = 0;
    bool releasePending_ = false;
};

} // namespace window
