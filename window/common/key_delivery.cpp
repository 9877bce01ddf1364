/*
 * Passes key events through HeldKeys and calls the form's handlers with what it decides. HeldKeys
 * is updated before KeyPreview is looked at, so its record stays right while the game takes no
 * keys.
 */
#include "key_delivery.h"

#include "window/form.h"

namespace window {

bool KeyDelivery::Pressed(const KeyReport& key)
{
    const HeldKeys::PressOutcome outcome = keys_.Pressed(key.keyCode, key.scanCode, key.timestamp, key.autoRepeat);
    // The game must see the older key go up before this one goes down.
    if (outcome.released)
        ReleaseForGame(*outcome.released);
    if (outcome.press == HeldKeys::Press::HeldOver)
        return true;
    if (!form_.KeyPreview)
        return false;
    short code = static_cast<short>(key.keyCode);
    short shift = 0;
    busy_.Deliver([&] { form_.Form_KeyDown(code, shift); });
    return code == 0;
}

void KeyDelivery::Released(const KeyReport& key)
{
    if (key.autoRepeat)
        return;
    if (const std::optional<int> before = keys_.Released(key.keyCode, key.timestamp))
        ReleaseForGame(*before);
}

void KeyDelivery::FlushRelease()
{
    if (const std::optional<int> keyCode = keys_.TakeRelease())
        ReleaseForGame(*keyCode);
}

void KeyDelivery::ReleaseForGame(int keyCode)
{
    if (!form_.KeyPreview)
        return;
    short code = static_cast<short>(keyCode);
    short shift = 0;
    busy_.Deliver([&] { form_.Form_KeyUp(code, shift); });
}

void KeyDelivery::FocusBack(const std::function<bool(unsigned scanCode)>& isDown)
{
    // Goes first: a pending key is still in down_, so ReleaseThoseUp could report it and a later
    // flush report it again.
    FlushRelease();
    for (const int keyCode : keys_.ReleaseThoseUp(isDown))
        ReleaseForGame(keyCode);
}

void KeyDelivery::Deactivated()
{
    for (const int keyCode : keys_.ReleaseAll())
        ReleaseForGame(keyCode);
}

} // namespace window
