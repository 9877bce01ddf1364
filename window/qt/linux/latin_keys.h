#pragma once

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <memory>
#include <string>

namespace window {

// The Latin letter or digit of a physical key, for keys whose active layout gives a letter of another
// script (Cyrillic, Greek, ...). The keys are XKB keycodes, which the events of X11 and of Wayland both
// carry as their native scan code.
class LatinKeys {
public:
    LatinKeys();
    ~LatinKeys();
    LatinKeys(const LatinKeys&) = delete;
    LatinKeys& operator=(const LatinKeys&) = delete;

    // Qt::Key_A..Key_Z or Key_0..Key_9: the first layout of the keymap with a Latin letter or digit on
    // this key, else the letter the key has in the US layout; 0 when neither has one.
    int Of(unsigned keycode);

    // The keyboard's keymap is the X server's on X11 (read when first needed), none elsewhere; this
    // puts one compiled from layout names such as "de,ru" in its place, for tests.
    void UseLayouts(const std::string& layouts);

private:
    struct KeymapWatch;
    void Load();
    void Forget();

    std::unique_ptr<xkb_context, void (*)(xkb_context*)> context_;
    std::unique_ptr<xkb_keymap, void (*)(xkb_keymap*)> reference_;
    std::unique_ptr<xkb_keymap, void (*)(xkb_keymap*)> keymap_;
    std::string layouts_;  // empty: the server's
    bool loaded_ = false;
    std::array<int, 256> known_{};  // per keycode: -1 not looked up yet
    std::unique_ptr<KeymapWatch> watch_;
};

} // namespace window
