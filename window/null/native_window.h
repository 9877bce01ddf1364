#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend.h"
#include "key_delivery.h"
#include "painter.h"
#include "window/form.h"

namespace window {

class FormImpl;

// The game's window with no toolkit and no screen: it paints into memory, ticks on the test's clock (time
// passes only as the test runs events), and takes keys and clicks from the seam.
class NativeWindow {
public:
    explicit NativeWindow(FormImpl& core);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    double Ratio() const;
    void Invalidate(const Rect&) {}  // every Screen is drawn afresh
    void PlaceButton(const Rect& logical, bool visible)
    {
        button_ = logical;
        buttonShown_ = visible;
    }
    void SetButtonCaption(std::string_view caption) { buttonCaption_ = caption; }
    void SetTimerPeriod(int milliseconds);
    void Show() { shown_ = true; }
    void FlushRepaint() {}

    Image Screen();
    int TimerPeriod() const { return period_; }
    std::string Caption() const;
    bool Shown() const { return shown_; }
    Size ClientSize() const;
    bool Resizable() const { return false; }
    bool ButtonShown() const { return shown_ && buttonShown_; }
    void ClickButton();
    void SendKey(const KeyStroke& key);
    void Deactivate();

private:
    FormImpl& core_;
    bool shown_ = false;
    Rect button_;
    bool buttonShown_ = false;
    std::string buttonCaption_;
    int period_ = 0;
    std::optional<std::uintptr_t> ticker_;
};

// The event loop on the test's clock. A timer is due when the test has run events long enough; the box is
// modal (its loop runs the timers due, which may close it) and, should nothing be left to close it, answers
// OK by itself after a minute on that clock, so no test can hang on it.
struct Platform {
    static void ShowBox(NativeWindow* window, std::string_view prompt, std::string_view title, BoxKeys& keys);
    static void UseHeadlessPlatform(const HeadlessScreen& screen);
    static std::optional<BoxText> ShownBox();
    static void SendKeyToBox(const KeyStroke& key);
    static void CloseBox(BoxClose how);
    static void RunPendingEvents();
    static void RunEventsFor(std::chrono::milliseconds time);
    static std::uintptr_t StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating);
    static void StopTimer(std::uintptr_t id);
    // Runs once the events already pending have run (a release's pairing press, as a toolkit's queue).
    static void Post(std::function<void()> action);
};

struct Application::State {
    State(int&, char**) {}
    int Exec();
};

} // namespace window
