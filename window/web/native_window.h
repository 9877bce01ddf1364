#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend.h"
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

    // From the page: what was invalidated since the last frame, or (whole) everything.
    void Paint(bool whole = false);
    void ScreenChanged(double ratio);

private:
    void Say();

    FormImpl& core_;
    std::optional<Rect> dirty_;  // logical pixels
    std::string said_;           // the field's text as a screen reader was last told it
};

struct Application::State {
    State(int&, char**) {}
    int Exec();
};

} // namespace window
