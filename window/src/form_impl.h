#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "form_widget.h"
#include "held_keys.h"
#include "latin_keys.h"
#include "surface_impl.h"
#include "x_events.h"

namespace window {

class Form;

// What lies behind Form1: the window, the surfaces it paints, the button, the timer and the keys held.
class FormImpl {
public:
    explicit FormImpl(Form& form);
    ~FormImpl();

    // Every call into the game goes through here: no handler starts while another runs,
    // also while one waits in a message box. What comes then is dropped, not queued.
    template <class Handler>
    void Deliver(Handler&& handler)
    {
        if (busy_)
            return;
        busy_ = true;
        struct Release {
            bool& busy;
            ~Release() { busy = false; }
        } release{busy_};
        handler();
    }

    // The one form of the program, while it lives; the message box reports to it.
    static FormImpl* Current();

    // Key delivery (key_delivery.cpp). KeyPressed: true when the key was used up.
    bool KeyPressed(const QKeyEvent& event);
    void KeyReleased(const QKeyEvent& event);
    // The virtual-key code of a key event, whatever script the active layout writes.
    int KeyCodeOf(const QKeyEvent& event);
    // The window is no longer the active one: the keys down in it are released as far as the game is
    // concerned, since their real releases will go to another window.
    void Deactivated();
    void Activated();
    // The focus is back, perhaps after a moment elsewhere that the toolkit did not report: the keys the
    // keyboard no longer holds are released for the game.
    void FocusBack();
    // A message box waiting behind another program's window, brought to the front when the player
    // comes back to the game; nullptr when none waits.
    void SetWaitingBox(QWidget* box) { waitingBox_ = box; }

    // The window is on another screen, perhaps of another scale: every surface is drawn at its ratio.
    void ScreenChanged();

    FormWidget& Widget() const { return *widget_; }
    SurfaceImpl& FormSurface() { return formSurface_; }
    SurfaceImpl& TitleSurface() { return titleSurface_; }
    SurfaceImpl& CardSurface(int index) { return index == 1 ? card1Surface_ : card2Surface_; }
    QPushButton& Command1() { return *command1_; }
    QTimer& Ticker() { return ticker_; }
    HeldKeys& Keys() { return keys_; }
    LatinKeys& Latin() { return latinKeys_; }

private:
    void FlushRelease();
    // A release as the game sees it: Form_KeyUp, if KeyPreview lets it through.
    void ReleaseForGame(int keyCode);

    Form& form_;
    std::unique_ptr<FormWidget> widget_;
    QPushButton* command1_;  // owned by the window

    SurfaceImpl formSurface_;
    SurfaceImpl titleSurface_;
    SurfaceImpl card1Surface_;
    SurfaceImpl card2Surface_;
    QTimer ticker_;
    HeldKeys keys_;
    LatinKeys latinKeys_;

    bool busy_ = false;
    QWidget* waitingBox_ = nullptr;
    XEvents xEvents_{*widget_, [this] { FocusBack(); }};
};

} // namespace window
