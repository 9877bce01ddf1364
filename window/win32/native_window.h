#pragma once

#include "win32.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>

#include "backend.h"
#include "key_delivery.h"
#include "painter.h"
#include "window/form.h"
#include "game_font.h"

namespace window {

class FormImpl;

// The game's window on Windows: one top-level window of one window class, whose HandleMessage takes every
// message; it paints the surfaces, owns the button and the timer, and reads the keys.
class NativeWindow {
public:
    explicit NativeWindow(FormImpl& core);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    double Ratio() const { return scale_; }
    // Gathered in device pixels and asked of Windows once the handler returns.
    void Invalidate(const Rect& logical) { dirty_ = dirty_.united(DeviceRect(logical, scale_)); }
    void PlaceButton(const Rect& logical, bool visible);
    void SetButtonCaption(std::string_view caption);
    void SetTimerPeriod(int milliseconds);
    void Show();
    void FlushRepaint();

    HWND Window() const { return window_; }
    void Attach(HWND window) { window_ = window; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    friend struct Probe;
    // Keys a test sends are held as far as the keyboard can tell: it knows nothing of them.
    void KeysOfTheTest() { keyboardHolds_ = [](unsigned) { return true; }; }
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerFired(UINT id, UINT, DWORD_PTR self, DWORD_PTR, DWORD_PTR);
    void Key(bool down, WPARAM wParam, LPARAM lParam);
    void ScaleChanged(double scale, const RECT* suggested);
    void Paint();
    // The field, card 2, card 1 and title, the first at the bottom, at their device places on the target.
    void DrawSurfaces(HDC target) const;
    // The button's face at the present scale.
    void ScaleButtonFont();
    // The window's size for the design's client area at the present scale.
    SIZE FrameSize() const;

    FormImpl& core_;
    HWND window_ = nullptr;
    double scale_ = 1;
    HWND button_ = nullptr;
    HFONT buttonFont_ = nullptr;
    Rect dirty_;  // device pixels

    // The display's time of the key messages a test sends, which carry none of their own; nullopt: the
    // message's own time.
    std::optional<unsigned long> testKeyTime_;
    // Whether the keyboard holds a key (by its scan code), asked as the focus comes back; a test that sends
    // keys of its own puts an answer in place of the real keyboard's.
    std::function<bool(unsigned)> keyboardHolds_;

    // The timer: a multimedia timer on a thread of its own posts a tick, one at a time, so that a stall
    // brings no burst of ticks; a tick from before the timer was stopped or started afresh is dropped.
    UINT timer_ = 0;
    int period_ = 0;
    std::atomic<unsigned> generation_{0};
    std::atomic<bool> tickPosted_{false};
};

struct Application::State {
    State(int& argc, char** argv);
    int Exec();
    BOOL perMonitorDpi;  // first: before any window exists
    PrivateFace face;
};

} // namespace window
