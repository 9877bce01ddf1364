/*
 * Keeps the process's timers by id and runs them one at a time, earliest due first, on a clock
 * that jumps to each instead of waiting.
 */
#include "loop.h"

#include <algorithm>

namespace window {

Loop& Loop::The()
{
    static Loop loop;
    return loop;
}

bool Loop::RunNextTimer(Milliseconds until)
{
    const auto next = std::min_element(timers.begin(), timers.end(),
                                       [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    if (next == timers.end() || next->second.due > until)
        return false;
    now = std::max(now, next->second.due);
    // Copied, and rescheduled or erased before the call, because the action may stop its own timer
    // or run this loop again.
    const std::function<void()> action = next->second.action;
    if (next->second.repeating)
        next->second.due += next->second.period;
    else
        timers.erase(next);
    action();
    return true;
}

std::uintptr_t Loop::StartTimer(Milliseconds time, std::function<void()> action, bool repeating)
{
    // A repeating period of 0 would stay due forever.
    const Milliseconds period = std::max(time, Milliseconds(1));
    timers[++lastTimer] = Timer{now + period, period, std::move(action), repeating};
    return lastTimer;
}

} // namespace window
