#include "compositor_frames.h"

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

} // namespace

std::optional<bool> CompositorDrawsFrames(const char* display)
{
    const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> connection(wl_display_connect(display),
                                                                                    wl_display_disconnect);
    if (!connection)
        return std::nullopt;
    const std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)> registry(wl_display_get_registry(connection.get()),
                                                                                 wl_registry_destroy);
    bool offered = false;
    if (!registry || wl_registry_add_listener(registry.get(), &kListener, &offered) != 0 ||
        wl_display_roundtrip(connection.get()) < 0)
        return std::nullopt;
    return offered;
}

} // namespace window
