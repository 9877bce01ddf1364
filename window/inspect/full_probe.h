#pragma once
// The probe of a backend whose window is a real one of its platform (Qt, Win32): it answers every member
// of the seam itself, since each has a real counterpart there. Its probe.h includes this; its probe.cpp
// defines them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "native_window.h"
#include "window/image.h"
#include "window/seam_types.h"

namespace window {

struct Probe {
    static void UseHeadlessPlatform(const HeadlessScreen& screen);
    static Image Screen(NativeWindow& window);
    static Image Pixels(const Painter& painter);
    static int TimerPeriod(const NativeWindow& window);
    static std::string Caption(const NativeWindow& window);
    static bool Shown(const NativeWindow& window);
    static Size ClientSize(const NativeWindow& window);
    static bool Resizable(const NativeWindow& window);
    static bool ButtonShown(const NativeWindow& window);
    static void ClickButton(NativeWindow& window);
    static void SendKey(NativeWindow& window, const KeyStroke& key);
    static void Deactivate(NativeWindow& window);
    static std::optional<BoxText> ShownBox();
    static void SendKeyToBox(const KeyStroke& key);
    static void CloseBox(BoxClose how);
    static void RunPendingEvents();
    static void RunEventsFor(std::chrono::milliseconds time);
    static std::uintptr_t StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating);
    static void StopTimer(std::uintptr_t id);
};

} // namespace window
