/*
 * Holds what the desktops share: a session bus of their own, waiting for a window by polling the
 * desktop's list, and grabbing title bars to judge their captions. StartBus has to come before
 * OnBus, which puts the stored bus address into its command. A caption is judged by comparing
 * pixels with a wider reference window, not by reading text.
 */
#include "desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "title_bar.h"
#include "x_window.h"

namespace desktops {

using namespace std::chrono_literals;

void Desktop::StartBus()
{
    const std::string socket = runtime_ + "/bus";
    // The socket file's appearance is the sign that the bus is up, waited for up to 10 s.
    StartServer(bus_, {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket},
                SessionEnvironment(), "bus.log", [&] { return std::filesystem::exists(socket); }, 10s,
                "dbus-daemon did not start (is the dbus package installed?)");
    busAddress_ = "unix:path=" + socket;
}

std::string Desktop::OnBus(const std::string& command) const
{
    return testing_support::RunAndRead("DBUS_SESSION_BUS_ADDRESS=" + busAddress_ + " XDG_RUNTIME_DIR=" + runtime_ +
                                       " HOME=" + home_ + " " + command);
}

std::optional<Shown> Desktop::WaitForWindow(const std::string& title, std::chrono::milliseconds limit) const
{
    std::optional<Shown> found;
    testing_support::WaitUntil([&] {
        // A match does not end the loop: if several windows share the title, the last one listed
        // is returned.
        for (const Shown& window : Windows())
            if (window.title == title)
                found = window;
        return found.has_value();
    }, limit, 50ms);
    return found;
}

bool Desktop::TitleShowsWhole(const QImage& bar, const std::string& caption) const
{
    // Xlib takes the cookie file's path from this process's environment, so it must be set before
    // XOpenDisplay.
    setenv("XAUTHORITY", xAuthority_.c_str(), 1);
    Display* display = XOpenDisplay(xDisplay_.c_str());
    if (!display)
        return false;
    // Low on the screen, away from the desktops' notifications at the top.
    const ::Window wide = x_window::CaptionedWindow(display, caption, 290, 800, 700, 40);
    XSizeHints hints{};
    // Marks the position as the user's choice, which window managers conventionally prefer to
    // their own placement.
    hints.flags = USPosition;
    hints.x = 290;
    hints.y = 800;
    XSetWMNormalHints(display, wide, &hints);
    XMapWindow(display, wide);
    XSync(display, False);
    QImage reference;
    if (WaitForWindow(caption, 10s)) {
        Activate(caption);
        std::this_thread::sleep_for(500ms);
        // Where the X window itself lies: a desktop may count an X client's frame as its buffer.
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(display, wide, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        const QRect frame = WaitForWindow(caption, 1s)->frame;
        // The bar is what lies above the client area: with the frame's top at 763 and y at 800, 37
        // rows.
        reference = testing_support::SettledBar(
            [&] { return Grab(QRect(frame.left(), frame.top(), frame.width(), y - frame.top())); });
    }
    XDestroyWindow(display, wide);
    XCloseDisplay(display);
    return testing_support::SameLetters(bar, reference);
}

QImage TitleBar(const Desktop& desktop, const Shown& window)
{
    return testing_support::SettledBar([&] {
        return desktop.Grab(QRect(window.frame.left(), window.frame.top(), window.frame.width(),
                                  window.client.top() - window.frame.top()));
    });
}

Program::Program(const Desktop& desktop) : GameProcess(PARUKEMU2_EXE, desktop.Session()) {}

} // namespace desktops
