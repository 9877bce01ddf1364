#pragma once

#include "win32.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string_view>

#include "busy_guard.h"
#include "key_delivery.h"
#include "surface_impl.h"

namespace window {

class Form;

// What lies behind Form1 on Windows: one top-level window of one window class, whose HandleMessage takes
// every message; the surfaces it paints; the button; the timer; the keys.
class FormImpl {
public:
    explicit FormImpl(Form& form);
    ~FormImpl();
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;

    // The one form of the program, while it lives; the message box reports to it.
    static FormImpl* Current();

    BusyGuard& Busy() { return busy_; }
    HeldKeys& Keys() { return keys_.Keys(); }
    HWND Window() const { return window_; }
    HWND Command1() const { return button_; }
    SurfaceImpl& FormSurface() { return formSurface_; }
    SurfaceImpl& TitleSurface() { return titleSurface_; }
    SurfaceImpl& CardSurface(int index) { return index == 1 ? card1Surface_ : card2Surface_; }
    double Scale() const { return scale_; }

    // Centred on the work area of the monitor it opens on, then shown.
    void Show();
    // Asks Windows once to repaint what the surfaces changed: after each handler, and before a box opens.
    void FlushRepaint();
    // The field, card 2, card 1 and title, the first at the bottom, at their device places on the target.
    void DrawSurfaces(HDC target) const;
    void SetButtonCaption(std::string_view caption);
    // A period in milliseconds starts the timer afresh; 0 stops it at once.
    void SetTimerPeriod(int milliseconds);
    int TimerPeriod() const { return period_; }

    // The display's time of the key messages a test sends, which carry none of their own; nullopt: the
    // message's own time.
    std::optional<unsigned long> testKeyTime;
    // Whether the keyboard holds a key (by its scan code), asked as the focus comes back; a test that sends
    // keys of its own puts an answer in place of the real keyboard's, which knows nothing of them.
    std::function<bool(unsigned)> keyboardHolds;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerFired(UINT id, UINT, DWORD_PTR self, DWORD_PTR, DWORD_PTR);
    void Key(bool down, WPARAM wParam, LPARAM lParam);
    void ScaleChanged(double scale, const RECT* suggested);
    void Paint();
    // The button's face at the present scale.
    void ScaleButtonFont();
    // The window's size for a client area of 205 x 273 logical pixels at the present scale.
    SIZE FrameSize() const;

    Form& form_;
    HWND window_;
    double scale_;
    HWND button_;
    HFONT buttonFont_ = nullptr;
    Rect dirty_;  // device pixels
    SurfaceImpl formSurface_;
    SurfaceImpl titleSurface_;
    SurfaceImpl card1Surface_;
    SurfaceImpl card2Surface_;
    BusyGuard busy_;
    KeyDelivery keys_;

    // The timer: a multimedia timer on a thread of its own posts a tick, one at a time, so that a stall
    // brings no burst of ticks; a tick from before the timer was stopped or started afresh is dropped.
    UINT timer_ = 0;
    int period_ = 0;
    std::atomic<unsigned> generation_{0};
    std::atomic<bool> tickPosted_{false};
};

} // namespace window
