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
    void SetButtonCaption(std::string_view) {}  // no face to show it on; Button keeps what was set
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
    int period_ = 0;
    std::optional<std::uintptr_t> ticker_;
};

struct Application::State {
    State(int&, char**) {}
    int Exec();
};

} // namespace window
