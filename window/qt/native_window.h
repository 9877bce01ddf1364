#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "backend.h"
#include "form_widget.h"
#include "painter.h"
#include "key_delivery.h"
#include "latin_keys.h"
#include "window/form.h"
#include "x_events.h"

namespace window {

class FormImpl;

// The game's window on Qt: one widget that paints every surface, the button, a precise timer, and the keys
// as the toolkit reports them.
class NativeWindow {
public:
    static constexpr Repeats kRepeats = Repeats::SplitAtOneInstant;  // on X; Wayland's flagged repeats read the same

    explicit NativeWindow(FormImpl& core);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    double Ratio() const { return widget_->devicePixelRatioF(); }
    void Invalidate(const Rect& logical) { widget_->update(ToQRect(logical)); }
    void PlaceButton(const Rect& logical, bool visible);
    void SetButtonCaption(std::string_view caption);
    void SetTimerPeriod(int milliseconds);
    void Show();
    void FlushRepaint() {}  // the toolkit repaints what was marked whenever its loop runs, a box's too

    // From the widget.
    bool KeyPressed(const QKeyEvent& event);  // true when the key was used up
    void KeyReleased(const QKeyEvent& event);
    // The virtual-key code of a key event, whatever script the active layout writes.
    int KeyCodeOf(const QKeyEvent& event);
    void Deactivated();
    void Activated();
    void ScreenChanged();
    void Paint(QPainter& devicePainter) const;

    // A message box waiting behind another program's window, brought to the front when the player comes
    // back to the game; nullptr when none waits.
    void SetWaitingBox(QWidget* box) { waitingBox_ = box; }
    // The box while it is open, and what closes it should another program take it away; nullptr after.
    void WatchBox(QWidget* box, std::function<void()> gone) { xEvents_->WatchBox(box, std::move(gone)); }

    FormWidget& Widget() const { return *widget_; }
    QPushButton& Command1() const { return *command1_; }
    LatinKeys& Latin() { return latinKeys_; }

private:
    friend struct Probe;
    KeyReport ReportOf(const QKeyEvent& event);

    FormImpl& core_;
    std::unique_ptr<FormWidget> widget_;
    QPushButton* command1_;  // owned by the window
    QTimer ticker_;
    LatinKeys latinKeys_;
    QWidget* waitingBox_ = nullptr;
    std::optional<XEvents> xEvents_;  // watches the window once it exists
};

struct Application::State {
    State(int& argc, char** argv);
    int Exec();
    std::unique_ptr<QApplication> app;
};

} // namespace window
