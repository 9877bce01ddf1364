#pragma once
// Keys from the window to the game, whatever toolkit reports them: a press as Form_KeyDown, a release as
// Form_KeyUp, each while KeyPreview is on and no handler runs.

#include <functional>

#include "busy_guard.h"
#include "held_keys.h"

namespace window {

class Form;

// A key as the platform reports it, its code already the Windows-style virtual-key code.
struct KeyReport {
    int keyCode = 0;
    unsigned scanCode = 0;          // the key's place on the keyboard, as the display numbers it
    unsigned long timestamp = 0;    // milliseconds, the display's clock
    bool autoRepeat = false;        // flagged as a repeat by the platform
};

class KeyDelivery {
public:
    KeyDelivery(Form& form, BusyGuard& busy, Repeats repeats) : form_(form), busy_(busy), keys_(repeats) {}

    // True when the key was used up (the game set KeyCode to 0, or the press is ignored as held over).
    bool Pressed(const KeyReport& key);
    // A release not flagged as a repeat. Where repeats split at one instant it stays pending: the caller
    // runs FlushRelease once the events already queued are handled, since a press at its instant takes it
    // back.
    void Released(const KeyReport& key);
    void FlushRelease();
    // The window is no longer the active one: the keys down in it are released as far as the game is
    // concerned, since their real releases will go to another window.
    void Deactivated();
    // The focus is back, perhaps after a moment elsewhere that the platform did not report: the keys the
    // keyboard no longer holds (isDown false for their scan code) are released for the game.
    void FocusBack(const std::function<bool(unsigned scanCode)>& isDown);

    HeldKeys& Keys() { return keys_; }

private:
    // A release as the game sees it: Form_KeyUp, if KeyPreview lets it through.
    void ReleaseForGame(int keyCode);

    Form& form_;
    BusyGuard& busy_;
    HeldKeys keys_;
};

} // namespace window
