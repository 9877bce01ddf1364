#pragma once
// X sends some repeats of a held key unflagged, as a release and a press of that key at one instant.
// The last release remembered tells such a press for a repeat, however late it comes.

namespace window {

class LastRelease {
public:
    void Set(int keyCode, unsigned long timestamp)
    {
        keyCode_ = keyCode;
        timestamp_ = timestamp;
    }
    int KeyCode() const { return keyCode_; }
    // Whether a press of this key at this instant is the second half of a repeat.
    bool PairsWith(int keyCode, unsigned long timestamp) const
    {
        return keyCode == keyCode_ && timestamp == timestamp_;
    }

private:
    int keyCode_ = -1;
    unsigned long timestamp_ = 0;
};

} // namespace window
