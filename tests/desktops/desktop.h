#pragma once
// A big desktop's own compositor, started headless from the distribution's packages, and what a test needs
// to drive and look at the game on it: its windows as the desktop sees them, its pixels, keys.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "child_process.h"
#include "game_process.h"
#include "session.h"

namespace desktops {

// A window as the desktop manages it.
struct Shown {
    std::string title;
    QRect frame;   // with the desktop's frame, on the screen
    QRect client;  // the program's own area
    bool x11 = false;  // an X client, through XWayland
    bool minimisable = false;
    bool maximisable = false;
};

class Desktop : protected testing_support::Session {
public:
    virtual ~Desktop() = default;

    // The variables the game gets to open its window here, as in this desktop's session.
    virtual std::map<std::string, std::string> Session() const = 0;
    virtual std::vector<Shown> Windows() const = 0;
    virtual QRect WorkArea() const = 0;
    virtual QImage Grab(const QRect& area) const = 0;
    // Keys in xdotool's words: "key space", "keydown x", "keyup x".
    virtual void Keys(const std::string& words) const = 0;
    // Asks the window to close, as its frame's close button does.
    virtual void Close(const std::string& title) const = 0;
    virtual void Activate(const std::string& title) const = 0;

    // Waits for a window of this title; nullopt after the limit.
    std::optional<Shown> WaitForWindow(const std::string& title, std::chrono::milliseconds limit) const;
    // Whether the title bar of the window of this title, seen before, shows its whole caption: an X window
    // of the same caption, wide, is framed by the same desktop to compare with.
    bool TitleShowsWhole(const QImage& bar, const std::string& caption) const;

protected:
    explicit Desktop(const char* pattern) : testing_support::Session(pattern) {}
    std::string xDisplay_, xAuthority_;  // the desktop's XWayland, and its cookie file ("" for none)
    std::optional<testing_support::ChildProcess> bus_;
    std::string busAddress_;
    // Starts a session bus of its own for the desktop, in the runtime directory (ended after the desktop).
    void StartBus();
    // A command's output, with this desktop's session bus.
    std::string OnBus(const std::string& command) const;
};

// GNOME Shell, headless on Wayland with XWayland, on a 1280 x 1024 virtual monitor.
std::unique_ptr<Desktop> StartGnomeShell();
// KDE's KWin, headless on Wayland with XWayland, on a 1280 x 1024 virtual output.
std::unique_ptr<Desktop> StartKWin();

// The game on such a desktop, as started from its session.
class Program : public testing_support::GameProcess {
public:
    explicit Program(const Desktop& desktop);
};

// A window's title bar off the screen.
QImage TitleBar(const Desktop& desktop, const Shown& window);

} // namespace desktops
