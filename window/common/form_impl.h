#pragma once
// What lies behind Form1 on any platform: the backend's window, the four surfaces it paints, the busy
// guard every call into the game passes, and the keys.

#include <array>

#include "busy_guard.h"
#include "key_delivery.h"
#include "native_window.h"
#include "surface_impl.h"
#include "window/form.h"

namespace window {

class Form;

class FormImpl {
public:
    // The design's texts outlive the form (the game's own constants).
    FormImpl(Form& form, const FormDesign& design);
    ~FormImpl();
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;

    // The one form of the program, while it lives; the GAME OVER box reports to it.
    static FormImpl* Current();

    const FormDesign& Design() const { return design_; }
    NativeWindow& Native() { return native_; }
    const NativeWindow& Native() const { return native_; }
    BusyGuard& Busy() { return busy_; }
    KeyDelivery& Keys() { return keys_; }
    SurfaceImpl& FormSurface() { return formSurface_; }
    SurfaceImpl& TitleSurface() { return titleSurface_; }
    SurfaceImpl& CardSurface(int index) { return index == 1 ? card1Surface_ : card2Surface_; }
    // The field, card 2, card 1 and title, the first at the bottom: card 1 was laid out last, so it lies
    // above card 2; title lies above both, so the title and help screens never show a card.
    std::array<const SurfaceImpl*, 4> PaintOrder() const
    {
        return {&formSurface_, &card2Surface_, &card1Surface_, &titleSurface_};
    }

    // The platform's events, each through the busy guard.
    void Tick();
    void Click();
    // The window is on a screen of another ratio.
    void ScreenChanged(double ratio);

private:
    Form& form_;
    FormDesign design_;  // before the window, which reads it as it is made
    NativeWindow native_;
    SurfaceImpl formSurface_;
    SurfaceImpl titleSurface_;
    SurfaceImpl card1Surface_;
    SurfaceImpl card2Surface_;
    BusyGuard busy_;
    KeyDelivery keys_;
};

} // namespace window
