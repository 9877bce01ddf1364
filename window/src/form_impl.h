#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "key_release.h"
#include "latin_keys.h"
#include "surface_impl.h"

namespace window {

class Form;
class FormImpl;

// A widget that shows surfaces' images, the first as its own and the rest above it, in device pixels.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(QWidget* parent);
    void Show(std::initializer_list<const SurfaceImpl*> surfaces) { surfaces_.assign(surfaces); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<const SurfaceImpl*> surfaces_;
};

// The top-level window: shows Form1's image with the cards above it, and hands the keys to the form.
class FormWidget : public PanelWidget {
public:
    explicit FormWidget(FormImpl& form);

    // Puts the window in the middle of the screen: the client area at first, the whole frame once a
    // window manager has drawn one and told its size.
    void Centre();

protected:
    bool event(QEvent* event) override;

private:
    FormImpl& form_;
    bool frameCentred_ = false;
};

class ButtonImpl {
public:
    explicit ButtonImpl(QPushButton& button, std::string caption) : button_(button), caption_(std::move(caption)) {}
    // The text last set, as set: the button may show it otherwise.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    QPushButton& Widget() const { return button_; }

private:
    QPushButton& button_;
    std::string caption_;
};

class TimerImpl {
public:
    TimerImpl();
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    QTimer& Timer() { return timer_; }

private:
    QTimer timer_;
    int interval_ = 0;
};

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

    // The virtual-key code of a key event, whatever script the active layout writes.
    int KeyCodeOf(const QKeyEvent& event);
    // True when the key event was used up.
    bool KeyPressed(int keyCode, unsigned long timestamp, bool autoRepeat);
    void KeyReleased(int keyCode, unsigned long timestamp, bool autoRepeat);
    // The window is no longer the active one: the keys down in it are released as far as the game is
    // concerned, since their real releases will go to another window.
    void Deactivated();
    // Keys pressed in the window and not yet released.
    const std::set<int>& KeysDown() const { return down_; }
    // A message box has just been closed with these keys down (the Return that closed it): their
    // repeats must not reach the game, only their next fresh press after a release.
    void MessageBoxClosed(std::set<int> stillDown);
    // A message box waiting behind another program's window, brought to the front when the player
    // comes back to the game; nullptr when none waits.
    void SetWaitingBox(QWidget* box) { waitingBox_ = box; }
    void Activated();

    FormWidget& Widget() const { return *widget_; }
    SurfaceImpl& FormSurface() { return formSurface_; }
    SurfaceImpl& TitleSurface() { return titleSurface_; }
    SurfaceImpl& CardSurface(int index) { return index == 1 ? card1Surface_ : card2Surface_; }
    ButtonImpl& Button() { return button_; }
    TimerImpl& Timer() { return timer_; }
    LatinKeys& Keys() { return latinKeys_; }

private:
    void FlushRelease();
    // A release as the game sees it: Form_KeyUp, if KeyPreview lets it through.
    void ReleaseForGame(int keyCode);

    std::unique_ptr<FormWidget> widget_;
    PanelWidget* titleWidget_;
    QPushButton* command1_;

    SurfaceImpl formSurface_;
    SurfaceImpl titleSurface_;
    SurfaceImpl card1Surface_;
    SurfaceImpl card2Surface_;
    ButtonImpl button_;
    TimerImpl timer_;
    LatinKeys latinKeys_;

    Form& form_;
    bool busy_ = false;

    std::set<int> down_;  // keys pressed and not yet released, as the game saw them
    std::set<int> heldThroughMessageBox_;  // until each is pressed afresh
    QWidget* waitingBox_ = nullptr;

    // The last release; held back (pending) until the events already queued are handled, since it may
    // turn out to be half of an auto-repeat release/press pair.
    LastRelease lastRelease_;
    bool releasePending_ = false;
};

} // namespace window
