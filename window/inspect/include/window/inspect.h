#pragma once
// The one way behind the window's curtain, for tests, the picture renderer and the benchmarks, in types of
// no toolkit: what the screen shows, the surfaces' images and places, keys and clicks as the platform would
// deliver them, the GAME OVER box, and the event loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <window/form.h>
#include <window/geometry.h>

namespace window {

// An image as 0xRRGGBB pixels, row by row, in device pixels at a ratio to logical ones.
struct Image {
    int width = 0;
    int height = 0;
    double ratio = 1;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Rect rect() const { return {0, 0, width, height}; }
    Size size() const { return {width, height}; }
    bool isNull() const { return pixels.empty(); }
    // The part within the area, which must lie inside the image.
    Image Copy(const Rect& area) const;
    friend bool operator==(const Image&, const Image&) = default;
};

// Before the Application: the headless platform, with no desktop's scaling, at the density a test's entry
// chose (PARUKEMU2_TEST_SCALE_FACTOR) and with the screens it laid out (PARUKEMU2_TEST_SCREENS).
void UseHeadlessPlatform();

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

// A key as the platform delivers it to the window, by its virtual-key code.
struct KeyStroke {
    enum class Kind { Press, Release } kind;
    int keyCode = 0;
    unsigned long timestamp = 0;  // the display's clock, in milliseconds
    bool autoRepeat = false;      // flagged as a repeat by the platform
};
inline KeyStroke KeyDown(int keyCode, unsigned long timestamp = 0, bool autoRepeat = false)
{
    return {KeyStroke::Kind::Press, keyCode, timestamp, autoRepeat};
}
inline KeyStroke KeyUp(int keyCode, unsigned long timestamp = 0, bool autoRepeat = false)
{
    return {KeyStroke::Kind::Release, keyCode, timestamp, autoRepeat};
}

// Sends the keys to the game's window in order, then runs the events they left pending.
void SendKeys(Form& form, const std::vector<KeyStroke>& keys);
// The window stops being the active one.
void Deactivate(Form& form);

// The GAME OVER box while it is on screen.
struct BoxText {
    std::string title;
    std::string text;
};
std::optional<BoxText> ShownBox();
// Sends a key to the box, where its keyboard focus is.
void SendKeyToBox(const KeyStroke& key);
enum class BoxClose { OkClicked, ClosedByItsFrame };
void CloseBox(BoxClose how);

// The event loop: what is due runs, also while a box is open.
void RunEventsFor(std::chrono::milliseconds time);
void RunPendingEvents();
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
