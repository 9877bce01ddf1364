#pragma once
// The test seam's plain types, which each backend's part of the seam also takes.

#include <optional>
#include <string>

namespace window {

// A headless screen for the tests: its density (device pixels per logical one), and where the backend can
// lay out several screens, a file that does (Qt's offscreen configuration; empty: one screen).
struct HeadlessScreen {
    double scale = 1;
    std::string layoutFile;
};

// A key as the platform delivers it to the window, by its virtual-key code. Alt (18) and F10 (121) come
// as the platform delivers them: on Windows as system keys.
struct KeyStroke {
    enum class Kind { Press, Release } kind;
    int keyCode = 0;
    std::optional<unsigned long> timestamp;  // the display's clock, in milliseconds; unset: the seam's clock
    bool autoRepeat = false;                 // flagged as a repeat by the platform
};
inline KeyStroke KeyDown(int keyCode, std::optional<unsigned long> timestamp = {}, bool autoRepeat = false)
{
    return {KeyStroke::Kind::Press, keyCode, timestamp, autoRepeat};
}
inline KeyStroke KeyUp(int keyCode, std::optional<unsigned long> timestamp = {}, bool autoRepeat = false)
{
    return {KeyStroke::Kind::Release, keyCode, timestamp, autoRepeat};
}

// The GAME OVER box's texts while it is on screen, and the ways to close it.
struct BoxText {
    std::string title;
    std::string text;
};
enum class BoxClose { OkClicked, ClosedByItsFrame };

} // namespace window
