#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <optional>
#include <string_view>

#include "busy_guard.h"
#include "form_widget.h"
#include "key_delivery.h"
#include "latin_keys.h"
#include "surface_impl.h"
#include "x_events.h"

namespace window {

class Form;

// What lies behind Form1 on Qt: the window, the surfaces it paints, the button, the timer and the keys.
class FormImpl {
public:
    explicit FormImpl(Form& form);
    ~FormImpl();
    FormImpl(const FormImpl&) = delete;
    FormImpl& operator=(const FormImpl&) = delete;

    // The one form of the program, while it lives; the message box reports to it.
    static FormImpl* Current();

    BusyGuard& Busy() { return busy_; }
    // Centred on its screen, then shown.
    void Show();
    void SetButtonCaption(std::string_view caption);
    // A period in milliseconds starts the timer afresh; 0 stops it at once.
    void SetTimerPeriod(int milliseconds);

    // A key event from the window. KeyPressed: true when the key was used up.
    bool KeyPressed(const QKeyEvent& event);
    void KeyReleased(const QKeyEvent& event);
    // The virtual-key code of a key event, whatever script the active layout writes.
    int KeyCodeOf(const QKeyEvent& event);
    // The window is no longer the active one, or is again.
    void Deactivated();
    void Activated();
    // The focus is back, perhaps after a moment elsewhere that the toolkit did not report.
    void FocusBack();
    // A message box waiting behind another program's window, brought to the front when the player
    // comes back to the game; nullptr when none waits.
    void SetWaitingBox(QWidget* box) { waitingBox_ = box; }
    // The box while it is open, and what closes it should another program take it away; nullptr after.
    void WatchBox(QWidget* box, std::function<void()> gone) { xEvents_->WatchBox(box, std::move(gone)); }

    // The window is on another screen, perhaps of another scale: every surface is drawn at its ratio.
    void ScreenChanged();

    FormWidget& Widget() const { return *widget_; }
    SurfaceImpl& FormSurface() { return formSurface_; }
    SurfaceImpl& TitleSurface() { return titleSurface_; }
    SurfaceImpl& CardSurface(int index) { return index == 1 ? card1Surface_ : card2Surface_; }
    QPushButton& Command1() { return *command1_; }
    QTimer& Ticker() { return ticker_; }
    HeldKeys& Keys() { return keys_.Keys(); }
    LatinKeys& Latin() { return latinKeys_; }

private:
    KeyReport ReportOf(const QKeyEvent& event);

    Form& form_;
    std::unique_ptr<FormWidget> widget_;
    QPushButton* command1_;  // owned by the window

    SurfaceImpl formSurface_;
    SurfaceImpl titleSurface_;
    SurfaceImpl card1Surface_;
    SurfaceImpl card2Surface_;
    QTimer ticker_;
    BusyGuard busy_;
    KeyDelivery keys_;
    LatinKeys latinKeys_;

    QWidget* waitingBox_ = nullptr;
    std::optional<XEvents> xEvents_;  // watches the window once it exists
};

} // namespace window
