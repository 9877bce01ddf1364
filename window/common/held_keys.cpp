/*
 * Sorts presses into fresh, repeated and held over, and finds which releases are real. A release
 * is first noted as pending; TakeRelease settles it and drops the key from down_, at once where
 * repeats are flagged, otherwise in a later call. Keys enter heldOver_ when a box or a loss of
 * focus cuts them off, and releasedAway_ when the returning focus finds them up.
 */
#include "held_keys.h"

namespace window {

HeldKeys::PressOutcome HeldKeys::Pressed(int keyCode, unsigned scanCode, unsigned long timestamp, bool autoRepeat)
{
    PressOutcome outcome{std::nullopt, Press::Fresh};
    // Does not ask whether the release is still pending: where repeats split, key 37 released at
    // 500 and pressed at 500 is a repeat even if that release was taken meanwhile. Pressed at 520,
    // it is no pair.
    const bool pairsWithRelease =
        repeats_ == Repeats::SplitAtOneInstant && keyCode == lastReleaseCode_ && timestamp == lastReleaseTime_;
    if (releasePending_ && pairsWithRelease)
        releasePending_ = false;  // half of a repeat: no release after all
    else
        outcome.released = TakeRelease();
    const bool releasedAway = releasedAway_.erase(keyCode) > 0;
    const bool repeat = !releasedAway && (autoRepeat || pairsWithRelease);
    if (heldOver_.contains(keyCode)) {
        if (repeat) {
            outcome.press = Press::HeldOver;
            return outcome;
        }
        heldOver_.erase(keyCode);  // pressed afresh
    }
    down_[keyCode] = scanCode;
    outcome.press = repeat ? Press::Repeat : Press::Fresh;
    return outcome;
}

std::optional<int> HeldKeys::Released(int keyCode, unsigned long timestamp)
{
    if (releasePending_ && keyCode == lastReleaseCode_ && timestamp == lastReleaseTime_)
        return std::nullopt;  // the same release again, passed on by a child widget
    releasedAway_.erase(keyCode);
    std::optional<int> before = TakeRelease();
    lastReleaseCode_ = keyCode;
    lastReleaseTime_ = timestamp;
    releasePending_ = true;
    if (repeats_ == Repeats::Flagged)
        return TakeRelease();  // nothing was pending before
    return before;
}

std::optional<int> HeldKeys::TakeRelease()
{
    if (!releasePending_)
        return std::nullopt;
    releasePending_ = false;
    // A held-over key stays so until a fresh press: a release taken too soon may still be half of a repeat.
    down_.erase(lastReleaseCode_);
    return lastReleaseCode_;
}

std::vector<int> HeldKeys::ReleaseAll()
{
    std::vector<int> released;
    // Taken first, which removes its key from down_, so the loop neither lists it twice nor holds
    // it over.
    if (const std::optional<int> pending = TakeRelease())
        released.push_back(*pending);
    for (const auto& [keyCode, scanCode] : down_) {
        released.push_back(keyCode);
        heldOver_[keyCode] = scanCode;
    }
    down_.clear();
    return released;
}

void HeldKeys::HoldOver()
{
    // The keys stay in down_ as well, so ReleaseThoseUp can still report them.
    for (const auto& [keyCode, scanCode] : down_)
        heldOver_[keyCode] = scanCode;
}

std::vector<int> HeldKeys::ReleaseThoseUp(const std::function<bool(unsigned scanCode)>& isDown)
{
    std::vector<int> released;
    for (auto key = down_.begin(); key != down_.end();)
        if (isDown(key->second)) {
            ++key;
        } else {
            released.push_back(key->first);
            releasedAway_.insert(key->first);
            key = down_.erase(key);
        }
    // These are not added to released: each was reported by the loop above or when it left down_.
    for (auto key = heldOver_.begin(); key != heldOver_.end();)
        if (isDown(key->second)) {
            ++key;
        } else {
            releasedAway_.insert(key->first);
            key = heldOver_.erase(key);
        }
    return released;
}

} // namespace window
