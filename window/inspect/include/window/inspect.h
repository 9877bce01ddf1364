#pragma once
// The one way behind the window's curtain, for tests, the picture renderer and the benchmarks, in types of
// no toolkit: what the screen shows, the surfaces' images and places, keys and clicks as the platform would
// deliver them, the GAME OVER box, and the event loop.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <window/form.h>
#include <window/geometry.h>
#include <window/image.h>
#include <window/seam_types.h>

namespace window {

// Before the Application: the headless platform, with no desktop's scaling, at the density the caller asks.
void UseHeadlessPlatform(const HeadlessScreen& screen = {});
// The screen a test's entry chose in its environment: PARUKEMU2_TEST_SCALE_FACTOR, PARUKEMU2_TEST_SCREENS.
HeadlessScreen ScreenOfTheTestEntry();

// What the window shows of its client area, panels and button, drawn afresh.
Image Screen(Form& form);

// A surface's own image (Form1's field, a panel), at the screen's density.
Image SurfaceImage(Surface& surface);

// The period Timer1 really ticks at, in milliseconds; 0 while it is stopped.
int TimerPeriod(Form& form);

// A panel's top-left corner in Form1's pixels.
Point PanelPosition(Panel& panel);

std::string WindowCaption(Form& form);
bool WindowShown(Form& form);
// The client area's size in logical pixels, and whether the player can change it.
Size ClientSize(Form& form);
bool Resizable(Form& form);

bool Command1Shown(Form& form);
void ClickCommand1(Form& form);

// Sends the keys to the game's window in order, then runs the events they left pending. A key with no
// timestamp is stamped by the seam's own clock, a millisecond after the last key it stamped: a release and
// a press at one instant read as a repeat, which the test must then ask for by giving both one time.
void SendKeys(Form& form, const std::vector<KeyStroke>& keys);
// Whether the platform sends some repeats of a held key as a release and a press at one instant (X), so
// that the window holds a release back until the events queued after it have run; elsewhere a repeat is
// a press flagged as one, and a release is real at once.
bool RepeatsSplitAtOneInstant();
// The window stops being the active one.
void Deactivate(Form& form);

// The GAME OVER box while it is on screen.
std::optional<BoxText> ShownBox();
// Sends a key to the box, where its keyboard focus is.
void SendKeyToBox(const KeyStroke& key);
void CloseBox(BoxClose how);

// The event loop: what is due runs, also while a box is open.
void RunEventsFor(std::chrono::milliseconds time);
void RunPendingEvents();
// Runs the event loop until the condition holds or the deadline passes; whether it came to hold.
bool RunEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline);
// Runs once from the event loop after the time.
void After(std::chrono::milliseconds time, std::function<void()> action);
// Runs every period from the event loop while it lives.
class Every {
public:
    Every(std::chrono::milliseconds period, std::function<void()> action);
    ~Every();
    Every(const Every&) = delete;
    Every& operator=(const Every&) = delete;

private:
    struct Timer;
    std::unique_ptr<Timer> timer_;
};

} // namespace window
