#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend.h"
#include "key_delivery.h"
#include "painter.h"
#include "window/form.h"

namespace window {

class FormImpl;

// The game's window in the browser: the page's canvas, its button and the box (page/), an interval for the
// timer; the page calls in through the exports in page_events.cpp.
class NativeWindow {
public:
    explicit NativeWindow(FormImpl& core);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    double Ratio() const;
    void Invalidate(const Rect& logical);
    void PlaceButton(const Rect& logical, bool visible);
    void SetButtonCaption(std::string_view caption);
    void SetTimerPeriod(int milliseconds);
    void Show();
    void FlushRepaint() { Paint(); }

    // The test seam's view.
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

    // From the page: what was invalidated since the last frame, or (whole) everything.
    void Paint(bool whole = false);
    void ScreenChanged(double ratio);

private:
    void Say();

    FormImpl& core_;
    bool shown_ = false;
    bool buttonShown_ = false;
    int period_ = 0;
    std::optional<Rect> dirty_;  // logical pixels
    std::string said_;           // the field's text as a screen reader was last told it
};

struct Application::State {
    State(int&, char**) {}
    int Exec();
};

} // namespace window
