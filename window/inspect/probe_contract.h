#pragma once
// What a backend owes the test seam, apart from what it owes the product (common/backend.h): a struct
// Probe in the backend's probe.h, built only into window_inspect, whose static members look behind the
// backend's window, painter, box and event loop. The members ProbeOf lists are required; the others have
// a neutral default in inspect.cpp, and a backend writes one only where its platform differs:
//   UseHeadlessPlatform(screen)  before the Application               default: nothing to choose
//   Caption(window)              the title the window really shows     default: the design's caption
//   ClientSize(window)           in logical pixels                     default: the design's size
//   Resizable(window)                                                  default: false
//   ClickButton(window)          Command1 clicked as the player would  default: FormImpl::Click, if shown
//   SendKey(window, key)         as the platform delivers it           default: straight to KeyDelivery
//   Deactivate(window)           the window is no longer the active one  default: KeyDelivery::Deactivated

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>

#include "window/image.h"
#include "window/seam_types.h"

namespace window {

class NativeWindow;
class Painter;

template <class P>
concept ProbeOf = requires(NativeWindow& w, const NativeWindow& cw, const Painter& painter, const KeyStroke& key,
                           BoxClose how, std::chrono::milliseconds time, std::function<void()> action, bool repeating,
                           std::uintptr_t id) {
    { P::Screen(w) } -> std::same_as<Image>;  // the client area drawn afresh, with the button
    { P::Pixels(painter) } -> std::same_as<Image>;
    { P::Shown(cw) } -> std::same_as<bool>;
    { P::ButtonShown(cw) } -> std::same_as<bool>;
    { P::TimerPeriod(cw) } -> std::same_as<int>;  // the period it really ticks at; 0 while stopped
    // The GAME OVER box while it is open.
    { P::ShownBox() } -> std::same_as<std::optional<BoxText>>;
    P::SendKeyToBox(key);
    P::CloseBox(how);
    // The event loop: what is due runs, also while a box is open.
    P::RunPendingEvents();
    P::RunEventsFor(time);
    // Runs the action after the time, from the event loop (also a box's), every period if repeating; an id
    // for StopTimer.
    { P::StartTimer(time, action, repeating) } -> std::same_as<std::uintptr_t>;
    P::StopTimer(id);
};

} // namespace window
