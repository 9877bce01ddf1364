#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "backend.h"
#include "painter.h"
#include "window/form.h"

namespace window {

class FormImpl;

// The game's window with no toolkit and no screen: it paints into memory when the probe asks, and ticks on
// the test's clock (time passes only as the test runs events). A new backend starts from this folder.
class NativeWindow {
public:
    explicit NativeWindow(FormImpl& core);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    double Ratio() const;
    void Invalidate(const Rect&) {}  // every screen is drawn afresh
    void PlaceButton(const Rect& logical, bool visible)
    {
        button_ = logical;
        buttonShown_ = visible;
    }
    void SetButtonCaption(std::string_view) {}  // no face to show it on; Button keeps what was set
    void SetTimerPeriod(int milliseconds);
    void Show() { shown_ = true; }
    void FlushRepaint() {}

private:
    friend struct Probe;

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
