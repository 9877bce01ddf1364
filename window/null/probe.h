#pragma once
// The test seam's look behind the null window: its picture composed in memory, its box and its loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "native_window.h"
#include "window/seam_types.h"

namespace window {

struct Probe {
    static void UseHeadlessPlatform(const HeadlessScreen& screen);
    static Image Screen(NativeWindow& window);
    static Image Pixels(const Painter& painter) { return painter.Picture(); }
    static bool Shown(const NativeWindow& window) { return window.shown_; }
    static bool ButtonShown(const NativeWindow& window) { return window.shown_ && window.buttonShown_; }
    static int TimerPeriod(const NativeWindow& window) { return window.period_; }
    static std::optional<BoxText> ShownBox();
    static void SendKeyToBox(const KeyStroke& key);
    static void CloseBox(BoxClose how);
    static void RunPendingEvents() {}  // nothing is queued but timers, which wait for the clock
    static void RunEventsFor(std::chrono::milliseconds time);
    static std::uintptr_t StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating);
    static void StopTimer(std::uintptr_t id);
};

} // namespace window
