#pragma once
// A private Xvfb, the real program started on it, and what a test needs to look at both.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "game_process.h"

namespace real_window {

// X11 stays out of this header: its macros clash with Qt's names.
using Window = unsigned long;

// A private Xvfb on a free display is started on first use, for the whole test program.

// Runs a command with DISPLAY set; its standard output.
std::string Run(const std::string& command);

// The program under test, with an empty HOME of its own.
class Program : public testing_support::GameProcess {
public:
    // wrapper: a command that runs the program, such as valgrind with its options.
    explicit Program(const std::map<std::string, std::string>& environment = {},
                     const std::vector<std::string>& wrapper = {},
                     std::chrono::milliseconds startup = std::chrono::seconds(10));

    Window window() const { return window_; }

private:
    Window window_ = 0;
};

enum class Shown { Viewable, Any };
// Waits for a top-level window whose _NET_WM_NAME is exactly this, viewable unless Any is asked (a window
// on another desktop is not); 0 if none comes in time.
Window FindWindow(const std::string& caption, std::chrono::milliseconds limit = std::chrono::seconds(10),
                  Shown shown = Shown::Viewable);

std::string WindowName(Window window);
std::vector<Window> Children(Window window);
std::vector<unsigned long> Property(Window window, const char* name);
QRect Geometry(Window window);  // on the root window
QRect FrameGeometry(Window window);  // with the frame a window manager drew around it, if any
QImage Grab(Window window);
QImage GrabScreen(const QRect& area);

// The window manager the tests run under, "" for none: PARUKEMU2_TEST_WM names it, such as openbox, and
// may add the screen's density after an @ (kwin_x11@100), as one test property can carry one variable.
std::string WindowManager();
bool UnderWindowManager();
// Whether the program under test is the Windows build, run under Wine (PARUKEMU2_TEST_WRAPPER is set).
bool WindowsBuild();
// Whether that window manager puts a frame around the window, as openbox does and dwm does not.
bool WindowManagerDrawsFrames();

// A window of another program, mapped and ready to take the focus.
Window OtherProgramWindow();
// A window of another program with this caption (UTF-8) and size, mapped.
Window CaptionedWindow(const std::string& caption, int width, int height);
void DestroyWindow(Window window);
void Focus(Window window);
// Records, as any toolkit does on a key press, that the user is working in this window now.
void MarkUserActivity(Window window);
Window FocusedWindow();
// Whether the window asks for the user's attention: the urgency hint, or the window manager's state.
bool WantsAttention(Window window);
Window Root();
// Whether a property listing atoms (as _NET_WM_ALLOWED_ACTIONS does) holds the one of this name.
bool Lists(Window window, const char* property, const char* atom);

// Key and pointer input through XTEST, by xdotool.
void Key(Window window, const std::string& keys);
void KeyDown(Window window, const std::string& key);
void KeyUp(const std::string& key);
void Click(Window window, int x, int y);

// Physical keys by X keycode, whatever the layout writes on them.
unsigned KeycodeOf(const char* keysym);  // under the layout of the moment
void PhysicalKey(Window window, unsigned keycode, bool down);

// The keyboard's layouts, as setxkbmap names them ("us,ru"), with this one (0, 1, ...) active.
void SetLayouts(const std::string& layouts, int active = 0);
void SendDeleteWindow(Window window);

void Sleep(std::chrono::milliseconds duration);

} // namespace real_window
