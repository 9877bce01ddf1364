#pragma once
// The one event loop of the process, as a toolkit has one, on the test's clock: a timer is due when the
// test has run events long enough. The box is modal: its loop runs the timers due, which may close it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "box_rule.h"
#include "window/seam_types.h"

namespace window {

struct OpenBox {
    BoxText text;
    BoxKeys* keys;
    bool closed = false;
};

struct Loop {
    using Milliseconds = std::chrono::milliseconds;
    struct Timer {
        Milliseconds due;
        Milliseconds period;
        std::function<void()> action;
        bool repeating;
    };

    static Loop& The();

    // Runs the first timer due by the time, moving the clock to it; false when none is.
    bool RunNextTimer(Milliseconds until);
    std::uintptr_t StartTimer(Milliseconds time, std::function<void()> action, bool repeating);
    void StopTimer(std::uintptr_t id) { timers.erase(id); }

    double ratio = 1;
    Milliseconds now{0};
    std::uintptr_t lastTimer = 0;
    std::map<std::uintptr_t, Timer> timers;
    OpenBox* box = nullptr;
};

} // namespace window
