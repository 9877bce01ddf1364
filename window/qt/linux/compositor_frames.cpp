/*
 * Opens a short-lived Wayland connection of its own and notes whether the decoration manager is
 * among the globals the compositor announces. CompositorDrawsFrames puts a listener on the
 * registry, then RoundTrip handles events until the compositor has answered a sync request. A
 * failure or a missed deadline gives nullopt, which callers can tell from a plain false.
 */
#include "compositor_frames.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <wayland-client.h>

namespace window {
namespace {

void Global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(data) = true;
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kListener{Global, GlobalRemoved};

void Done(void* data, wl_callback*, uint32_t)
{
    *static_cast<bool*>(data) = true;
}

constexpr wl_callback_listener kDone{Done};

// wl_display_roundtrip, which waits for ever on a compositor that does not answer, with a deadline.
bool RoundTrip(wl_display* display, std::chrono::milliseconds deadline)
{
    using Clock = std::chrono::steady_clock;
    // The compositor handles requests in order, so this callback fires after the globals of a
    // registry requested earlier have been announced.
    const std::unique_ptr<wl_callback, decltype(&wl_callback_destroy)> sync(wl_display_sync(display),
                                                                           wl_callback_destroy);
    bool done = false;
    if (!sync || wl_callback_add_listener(sync.get(), &kDone, &done) != 0)
        return false;
    const Clock::time_point end = Clock::now() + deadline;
    while (!done) {
        // Non-zero means events are already queued: they must be dispatched before a read can be
        // prepared, and one of them may set done.
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0)
                return false;
            continue;
        }
        wl_display_flush(display);
        // Worked out afresh on each pass, so a trickle of events cannot stretch the deadline: 120
        // ms into 300, poll waits 180 at most.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd answer{wl_display_get_fd(display), POLLIN, 0};
        if (left <= 0 || poll(&answer, 1, static_cast<int>(left)) <= 0) {
            // A prepared read must be either carried out or cancelled before leaving.
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

} // namespace

std::optional<bool> CompositorDrawsFrames(const char* display, std::chrono::milliseconds deadline)
{
    // A name in the runtime directory, with no runtime directory: libwayland would say so on standard
    // error, and the player would read that beside the game's own line.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (display[0] != '/' && (!runtime || !*runtime))
        return std::nullopt;
    const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> connection(wl_display_connect(display),
                                                                                    wl_display_disconnect);
    if (!connection)
        return std::nullopt;
    // Declared after the connection and so destroyed before it, as a proxy must not outlive its
    // display.
    const std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)> registry(wl_display_get_registry(connection.get()),
                                                                                 wl_registry_destroy);
    bool offered = false;
    if (!registry || wl_registry_add_listener(registry.get(), &kListener, &offered) != 0 ||
        !RoundTrip(connection.get(), deadline))
        return std::nullopt;
    return offered;
}

} // namespace window
