#pragma once
// What a Wayland compositor offers, asked before the toolkit starts.

#include <chrono>
#include <optional>

namespace window {

// Whether the compositor on this Wayland display draws its windows' frames (it offers
// zxdg_decoration_manager_v1); nullopt when it does not answer within the deadline.
std::optional<bool> CompositorDrawsFrames(const char* display, std::chrono::milliseconds deadline);

} // namespace window
