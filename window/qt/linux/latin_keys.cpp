/*
 * Finds the Latin letter or digit of a keycode by searching compiled XKB keymaps, and remembers
 * the result per keycode. The search goes first through the keymap in use, compiled from given
 * layout names or read from the X server, then through a US reference. Loading waits for a lookup
 * that needs it; when the server reports a change, the watch calls Forget and the next lookup
 * loads again.
 */
#include "latin_keys.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>

namespace window {
namespace {

// XKB's own event kinds (xcb/xkb.h itself does not compile as C++).
constexpr uint8_t kXkbNewKeyboardNotify = 0;
constexpr uint8_t kXkbMapNotify = 1;

// Qt's codes for letters and digits are their ASCII capitals.
int LatinOf(xkb_keysym_t sym)
{
    // Small letters are folded to capitals: XKB_KEY_q gives 'Q'.
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z)
        return static_cast<int>(sym - XKB_KEY_a) + 'A';
    if ((sym >= XKB_KEY_A && sym <= XKB_KEY_Z) || (sym >= XKB_KEY_0 && sym <= XKB_KEY_9))
        return static_cast<int>(sym);
    return 0;
}

// The first layout's Latin letter or digit on the key's first level.
int LatinOf(xkb_keymap* keymap, xkb_keycode_t keycode)
{
    if (!keymap)
        return 0;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    // Layouts are tried in order: with "ru,us", a Cyrillic letter gives 0 in the first and the
    // search goes on to the second. Level 0 is the unshifted one, and a key with several symbols
    // there is passed over.
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, 0, &syms) == 1)
            if (const int latin = LatinOf(syms[0]))
                return latin;
    }
    return 0;
}

xkb_keymap* CompileLayouts(xkb_context* context, const char* layouts)
{
    const xkb_rule_names names{"evdev", "pc105", layouts, "", ""};
    return xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
}

} // namespace

// Tells when the X server's keymap changes, so that it is read again when next needed.
struct LatinKeys::KeymapWatch : QAbstractNativeEventFilter {
    explicit KeymapWatch(LatinKeys& keys, uint8_t xkbEvent) : keys_(keys), xkbEvent_(xkbEvent)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeymapWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        // An XKB event carries its own kind in the second byte.
        if (kind == XCB_MAPPING_NOTIFY ||
            (kind == xkbEvent_ && (event->pad0 == kXkbNewKeyboardNotify || event->pad0 == kXkbMapNotify)))
            keys_.Forget();
        // Never swallowed, so the toolkit still gets the event.
        return false;
    }

    LatinKeys& keys_;
    uint8_t xkbEvent_;
};

LatinKeys::LatinKeys()
    : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref),
      reference_(nullptr, xkb_keymap_unref),
      keymap_(nullptr, xkb_keymap_unref)
{
    known_.fill(-1);
}

LatinKeys::~LatinKeys() = default;

int LatinKeys::Of(unsigned keycode)
{
    if (keycode >= known_.size())
        return 0;
    // A stored 0 is an answer too, for a key without a Latin letter; only -1 means not looked up.
    if (known_[keycode] >= 0)
        return known_[keycode];
    if (!loaded_)
        Load();
    int latin = LatinOf(keymap_.get(), keycode);
    // Also reached for keys whose digit needs Shift: on a French layout the 1 key gives an
    // ampersand unshifted, so the US keymap supplies '1'.
    if (!latin)
        latin = LatinOf(reference_.get(), keycode);
    known_[keycode] = latin;
    return latin;
}

void LatinKeys::UseLayouts(const std::string& layouts)
{
    layouts_ = layouts;
    Forget();
}

void LatinKeys::Forget()
{
    // Both resets are needed: Of returns a remembered code before it looks at loaded_, so codes
    // left in place would hide the new keymap. The old keymap itself stays until Load replaces it.
    loaded_ = false;
    known_.fill(-1);
}

void LatinKeys::Load()
{
    // Set before the early returns, so that a load that fails is not repeated for each new key;
    // only Forget allows another attempt.
    loaded_ = true;
    if (!context_)
        return;
    // The US keymap does not depend on the server, so it is compiled once and kept across reloads.
    if (!reference_)
        reference_.reset(CompileLayouts(context_.get(), "us"));
    keymap_.reset();
    if (!layouts_.empty()) {
        keymap_.reset(CompileLayouts(context_.get(), layouts_.c_str()));
        return;
    }
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;  // Wayland gives its keymap to the toolkit alone: the US letters stand in
    xcb_connection_t* connection = x11->connection();
    uint8_t xkbEvent = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &xkbEvent, nullptr))
        return;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device >= 0)
        keymap_.reset(xkb_x11_keymap_new_from_device(context_.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    // Later loads pass here again, and one watch is enough. It is made only now because the server
    // assigns the XKB event number, learnt in the setup above.
    if (!watch_)
        watch_ = std::make_unique<KeymapWatch>(*this, xkbEvent);
}

} // namespace window
