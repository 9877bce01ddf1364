// Keys for a KDE Plasma session on Wayland, through KWin's fake-input protocol: the words say what to do,
// as xdotool's do ("key space", "keydown x", "sleep 500", "keyup x").
// Usage: kwin_keys WORD...   (WAYLAND_DISPLAY names the compositor)

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

namespace {

// Linux input key codes of the keys the tests press.
const std::map<std::string, uint32_t> kKeys{
    {"space", 57}, {"Return", 28}, {"Escape", 1}, {"x", 45}, {"z", 44}, {"Left", 105}, {"Right", 106}};

// Filled by Global during the first round trip; still null after it means the compositor does not
// offer the protocol.
org_kde_kwin_fake_input* fakeInput = nullptr;

// Called once for each interface the compositor announces. Version 4 is the first with keyboard
// keys, so an older one is passed over and a newer one is bound as 4.
void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

// The listener needs a function for this event too, though nothing here has to react to it.
void GlobalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kListener{Global, GlobalRemoved};

} // namespace

// Ends with 0 when the words are done, 1 without a compositor or its fake input, and 2 at a verb
// or key it does not know; pairs before that one have already been sent.
int main(int argc, char** argv)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin_keys: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kListener, nullptr);
    // The announcements arrive only while events are dispatched, so fakeInput means nothing before
    // this returns.
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "kwin_keys: the compositor offers no fake input\n");
        return 1;
    }
    // KWin ignores fake input from a client that has not asked for it first, so this precedes the
    // keys.
    org_kde_kwin_fake_input_authenticate(fakeInput, "parukemu2 tests", "keys for the game under test");
    // Words go in pairs: "keydown x sleep 500 keyup x" makes three turns.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string verb = argv[i], what = argv[i + 1];
        if (verb == "sleep") {
            wl_display_roundtrip(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(what)));
            continue;
        }
        const auto key = kKeys.find(what);
        if (key == kKeys.end() || (verb != "key" && verb != "keydown" && verb != "keyup")) {
            std::fprintf(stderr, "kwin_keys: cannot %s %s\n", verb.c_str(), what.c_str());
            return 2;
        }
        // "key" passes both this test and the one for the release; "keydown" and "keyup" pass one
        // each.
        if (verb != "keyup")
            org_kde_kwin_fake_input_keyboard_key(fakeInput, key->second, WL_KEYBOARD_KEY_STATE_PRESSED);
        if (verb == "key") {
            // Sends the press off before the pause; otherwise it would wait in the buffer and
            // arrive together with the release.
            wl_display_roundtrip(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        if (verb != "keydown")
            org_kde_kwin_fake_input_keyboard_key(fakeInput, key->second, WL_KEYBOARD_KEY_STATE_RELEASED);
        // Makes sure the compositor has taken the key before the next pair, or before the
        // connection closes.
        wl_display_roundtrip(display);
    }
    org_kde_kwin_fake_input_destroy(fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
