#pragma once
// A private headless sway, the real program started on it natively (Wayland, not XWayland), and what a
// test needs to drive and look at it: wtype for keys, grim for pixels, swaymsg for windows.

#include <chrono>
#include <optional>
#include <string>

#include <QImage>
#include <QRect>

#include "game_process.h"
#include "session.h"

namespace wayland_window {

// sway refuses to run as root: it runs as the unprivileged user "nobody", in a runtime directory of its
// own; the tests reach its sockets by their paths.
class Sway : testing_support::Session {
public:
    // extraConfig: more lines of sway's configuration, such as an output's scale.
    explicit Sway(const std::string& extraConfig = "");
    ~Sway();

    // The compositor's Wayland socket, as WAYLAND_DISPLAY names it.
    const std::string& Socket() const { return socket_; }

    // Runs a shell command against this compositor; its standard output.
    std::string Run(const std::string& command) const;

    // A window's client area on the output, by its title; empty when there is none.
    QRect Window(const std::string& title) const;
    // Waits for a window with this title; its client area, or an empty rectangle after the limit.
    QRect WaitForWindow(const std::string& title, std::chrono::milliseconds limit) const;
    QImage Grab(const QRect& area) const;

    // Keys through a virtual keyboard: wtype's words, such as "-k space" or "-P x -s 1500 -p x". The
    // keyboard is new at each call, and the game needs a moment to take its keymap before a key.
    void Type(const std::string& words) const;
    // The same, going on while the test looks: returns at once; Wait() waits for it.
    void TypeMeanwhile(const std::string& words);
    void Wait();

private:
    std::string socket_, ipc_;
    std::optional<testing_support::ChildProcess> sway_;
    std::optional<testing_support::ChildProcess> typing_;
    std::optional<testing_support::ChildProcess> keyboard_;
};

// The game on that compositor, natively: told it is in a Wayland session, with no X display.
class Program : public testing_support::GameProcess {
public:
    explicit Program(const Sway& sway);
};

} // namespace wayland_window
