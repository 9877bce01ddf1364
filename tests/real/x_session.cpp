#include "x_session.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <optional>
#include <thread>

#include <game/facts.h>

#include "child_process.h"
#include "session.h"
#include "x_window.h"

namespace real_window {
namespace {

// PARUKEMU2_TEST_WM: a window manager, and after an @ the screen's density in dots per inch.
struct Setting {
    std::string manager;
    std::string dpi;
};

Setting TestSetting()
{
    const char* value = std::getenv("PARUKEMU2_TEST_WM");
    const std::string text = value ? value : "";
    const std::size_t at = text.find('@');
    if (at == std::string::npos)
        return {text, ""};
    return {text.substr(0, at), text.substr(at + 1)};
}

// A window manager that reparents and decorates, as a desktop's does, in a session folder of its own
// (KDE's and Xfce's want a session bus and a home of their own); its log is kept among the artifacts.
class ManagerSession : testing_support::Session {
public:
    ManagerSession(Display* display, const std::string& command);
    ~ManagerSession();
    pid_t pid() const { return process_->pid(); }

private:
    std::optional<testing_support::ChildProcess> process_;
};

// One Xvfb on a free display; DISPLAY points at it.
class XServer {
public:
    static XServer& Get();
    ~XServer();
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }
    bool managed() const { return windowManager_.has_value(); }
    // The process started for the window manager (dbus-run-session for KDE's and Xfce's); 0 for none.
    pid_t windowManagerPid() const { return windowManager_ ? windowManager_->pid() : 0; }

private:
    XServer();
    std::optional<testing_support::ChildProcess> xvfb_;
    std::optional<ManagerSession> windowManager_;
    std::string name_;
    Display* display_ = nullptr;
};

} // namespace

void Sleep(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

XServer& XServer::Get()
{
    static XServer server;
    return server;
}

XServer::XServer()
{
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0)
        throw std::runtime_error("pipe failed");
    testing_support::ChildOptions options;
    options.environment = testing_support::CurrentEnvironment();
    options.keepOpen = pipeEnds[1];
    std::vector<std::string> command{"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                     "1024x768x24", "-nolisten", "tcp", "-noreset"};
    if (const std::string dpi = TestSetting().dpi; !dpi.empty())
        command.insert(command.end(), {"-dpi", dpi});
    xvfb_.emplace(command, options);
    close(pipeEnds[1]);
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
    display_ = XOpenDisplay(name_.c_str());
    if (!display_)
        throw std::runtime_error("cannot open " + name_);
    // Windows come and go while a test looks at them (KDE's window manager makes and drops some as it
    // starts): a request about one just gone fails, and the test looks again, instead of ending.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (const std::string manager = TestSetting().manager; !manager.empty())
        windowManager_.emplace(display_, manager);
}

ManagerSession::ManagerSession(Display* display, const std::string& command) : Session("parukemu2-wm-XXXXXX")
{
    testing_support::Environment environment = testing_support::CurrentEnvironment();
    std::vector<std::string> words{command};
    if (command == "kwin_x11" || command == "xfwm4") {
        environment["HOME"] = home_;
        environment["XDG_RUNTIME_DIR"] = runtime_;
        words.insert(words.begin(), {"dbus-run-session", "--"});
    }
    if (command == "kwin_x11") {
        // KDE's starts with one desktop; a player who has more has set them up beforehand, as here.
        std::filesystem::create_directories(home_ + "/.config");
        std::ofstream(home_ + "/.config/kwinrc") << "[Desktops]\nNumber=2\nRows=1\n";
    }
    // Announced need not be managing yet: a window mapped while it still starts may be left alone for good
    // (Openbox's is). Ready once a window mapped anew is managed (WM_STATE), as a player's desktop is long
    // before the game starts; a new one is tried every half second.
    const Window root = DefaultRootWindow(display);
    const auto ready = [display, root] {
        if (x_window::Property(display, root, "_NET_SUPPORTING_WM_CHECK").empty())
            return false;
        const Window probe = x_window::CaptionedWindow(display, "window manager ready?", 0, 0, 100, 50);
        XMapWindow(display, probe);
        XFlush(display);
        bool managed = false;
        for (int i = 0; i < 25 && !managed; ++i) {
            Sleep(std::chrono::milliseconds(20));
            managed = !x_window::Property(display, probe, "WM_STATE").empty();
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
        return managed && !x_window::Property(display, root, "_NET_SUPPORTED").empty();
    };
    StartServer(process_, words, environment, "log", ready, std::chrono::seconds(20),
                command + " did not start (is its package installed?)");
}

ManagerSession::~ManagerSession()
{
    process_.reset();
    // The window manager's own log, to read beside a failing test's pictures.
    if (const char* artifacts = std::getenv("PARUKEMU2_TEST_ARTIFACTS")) {
        std::error_code error;
        const std::string name = TestSetting().manager + "-" + std::to_string(getpid()) + ".log";
        std::filesystem::copy_file(dir_ + "/log", std::filesystem::path(artifacts) / name, error);
    }
}

XServer::~XServer()
{
    windowManager_.reset();
    if (display_)
        XCloseDisplay(display_);
}

std::string Run(const std::string& command)
{
    XServer::Get();  // DISPLAY names it from now on
    return testing_support::RunAndRead(command);
}

namespace {

// The program's environment: this server's display, then the test's own settings.
std::map<std::string, std::string> OnThisServer(std::map<std::string, std::string> environment)
{
    environment.try_emplace("DISPLAY", XServer::Get().name());
    return environment;
}

} // namespace

namespace {

// Top-level windows, their children and grandchildren: a window manager puts each client inside a frame,
// KDE's inside a wrapper inside the frame.
std::vector<Window> ClientLevels(Display* display)
{
    std::vector<Window> windows = Children(DefaultRootWindow(display));
    for (std::size_t level = 0, begin = 0; level < 2; ++level) {
        const std::size_t end = windows.size();
        for (std::size_t i = begin; i < end; ++i)
            for (const Window child : Children(windows[i]))
                windows.push_back(child);
        begin = end;
    }
    return windows;
}

} // namespace

Program::Program(const std::map<std::string, std::string>& environment, const std::vector<std::string>& wrapper,
                 std::chrono::milliseconds startup)
    : GameProcess(PARUKEMU2_EXE, OnThisServer(environment), wrapper),
      window_(FindWindow(game::kCaption, startup))
{
    // What there was instead, for a test that then fails.
    if (!window_) {
        const std::optional<int> status = WaitForExit(std::chrono::milliseconds(0));
        std::cerr << "No viewable window named " << game::kCaption << " after " << startup.count() << " ms; the program "
                  << (status ? "had ended with status " + std::to_string(*status) : std::string("runs"))
                  << "; named windows:";
        Display* display = XServer::Get().display();
        for (const Window window : ClientLevels(display)) {
            if (const std::string name = WindowName(window); !name.empty()) {
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, window, &attributes);
                std::cerr << " 0x" << std::hex << window << std::dec << " \"" << name << "\" map state "
                          << attributes.map_state << ",";
            }
        }
        std::cerr << std::endl;
        // Where each of the program's threads waits (its own and a wrapper's children), and the window manager's.
        const pid_t managerPid = XServer::Get().windowManagerPid();
        const std::string manager = managerPid > 0 ? std::to_string(managerPid) + " $(pgrep -P " +
                                                         std::to_string(managerPid) + ")"
                                                   : "";
        if (pid() > 0)
            std::cerr << testing_support::RunAndRead(
                "for p in " + std::to_string(pid()) + " $(pgrep -P " + std::to_string(pid()) + ") " + manager +
                "; do echo \"process $p: $(cat /proc/$p/comm)\"; gdb -batch -p $p -ex "
                "'thread apply all bt 25' 2>&1 | grep -E '^(Thread|#)'; done");
    }
}

std::string WindowName(Window window)
{
    return x_window::Name(XServer::Get().display(), window);
}

std::vector<unsigned long> Property(Window window, const char* name)
{
    return x_window::Property(XServer::Get().display(), window, name);
}

std::vector<Window> Children(Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (XQueryTree(XServer::Get().display(), window, &root, &parent, &children, &count) && children) {
        found.assign(children, children + count);
        XFree(children);
    }
    return found;
}

std::string WindowManager()
{
    return TestSetting().manager;
}

bool WindowsBuild()
{
    const char* wrapper = std::getenv("PARUKEMU2_TEST_WRAPPER");
    return wrapper && *wrapper;
}

bool UnderWindowManager()
{
    return XServer::Get().managed();
}

bool WindowManagerDrawsFrames()
{
    return UnderWindowManager() && WindowManager() != "dwm";
}

QRect FrameGeometry(Window window)
{
    const QRect client = Geometry(window);
    const std::vector<unsigned long> extents = Property(window, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    if (extents.size() != 4)
        return client;
    return client.adjusted(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                           static_cast<int>(extents[3]));
}

QImage GrabScreen(const QRect& area)
{
    return Grab(DefaultRootWindow(XServer::Get().display())).copy(area);
}

Window OtherProgramWindow()
{
    Display* display = XServer::Get().display();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0xFFFFFF);
    XStoreName(display, window, "another program");
    XMapWindow(display, window);
    XSync(display, False);
    Sleep(std::chrono::milliseconds(200));
    return window;
}

Window CaptionedWindow(const std::string& caption, int width, int height)
{
    Display* display = XServer::Get().display();
    const Window window = x_window::CaptionedWindow(display, caption, 0, 0, width, height);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

void DestroyWindow(Window window)
{
    Display* display = XServer::Get().display();
    XDestroyWindow(display, window);
    XSync(display, False);
}

void MarkUserActivity(Window window)
{
    // The server's time now: the time of the event that a change to one of its own properties brings.
    Display* display = XServer::Get().display();
    const Atom userTime = XInternAtom(display, "_NET_WM_USER_TIME", False);
    XSelectInput(display, window, PropertyChangeMask);
    XChangeProperty(display, window, userTime, XA_CARDINAL, 32, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    const long now = static_cast<long>(event.xproperty.time);
    XChangeProperty(display, window, userTime, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&now), 1);
    XSync(display, False);
}

void Focus(Window window)
{
    Run("xdotool windowactivate --sync " + std::to_string(window) + " 2>/dev/null || xdotool windowfocus --sync " +
        std::to_string(window));
}

Window Root()
{
    return DefaultRootWindow(XServer::Get().display());
}

bool Lists(Window window, const char* property, const char* atom)
{
    const std::vector<unsigned long> atoms = Property(window, property);
    return std::find(atoms.begin(), atoms.end(), XInternAtom(XServer::Get().display(), atom, False)) != atoms.end();
}

bool WantsAttention(Window window)
{
    const std::vector<unsigned long> hints = Property(window, "WM_HINTS");  // flags first
    return (!hints.empty() && (hints[0] & XUrgencyHint)) ||
           Lists(window, "_NET_WM_STATE", "_NET_WM_STATE_DEMANDS_ATTENTION");
}

Window FocusedWindow()
{
    Display* display = XServer::Get().display();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

Window FindWindow(const std::string& caption, std::chrono::milliseconds limit, Shown shown)
{
    Display* display = XServer::Get().display();
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        XSync(display, False);
        for (const Window window : ClientLevels(display)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes) &&
                (shown == Shown::Any || attributes.map_state == IsViewable) && WindowName(window) == caption)
                return window;
        }
        Sleep(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return 0;
}

QRect Geometry(Window window)
{
    Display* display = XServer::Get().display();
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

QImage Grab(Window window)
{
    Display* display = XServer::Get().display();
    XSync(display, False);
    const QRect geometry = Geometry(window);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(geometry.width()),
                              static_cast<unsigned>(geometry.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(geometry.size(), QImage::Format_RGB32);
    for (int y = 0; y < geometry.height(); ++y)
        for (int x = 0; x < geometry.width(); ++x)
            result.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y) & 0xFFFFFFU));
    XDestroyImage(image);
    return result;
}

namespace {

// Wine takes the focus for a Windows program's window only through the window manager: the player's
// click or switch, as windowactivate asks for it.
std::string FocusOn(Window window)
{
    return std::string(WindowsBuild() ? "xdotool windowactivate --sync " : "xdotool windowfocus --sync ") +
           std::to_string(window);
}

} // namespace

void Key(Window window, const std::string& keys)
{
    Run(FocusOn(window) + " key " + keys);
}

void KeyDown(Window window, const std::string& key)
{
    Run(FocusOn(window) + " keydown " + key);
}

void KeyUp(const std::string& key)
{
    Run("xdotool keyup " + key);
}

void Click(Window window, int x, int y)
{
    Run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
        std::to_string(y) + " click 1");
}

unsigned KeycodeOf(const char* keysym)
{
    // Asked afresh: Xlib's own table lags behind a new keymap until its events are read.
    Display* display = XServer::Get().display();
    const KeySym wanted = XStringToKeysym(keysym);
    int first = 0, last = 0, perKeycode = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKeycode);
    unsigned found = 0;
    for (int code = first; code <= last && !found; ++code)
        for (int i = 0; i < perKeycode && !found; ++i)
            if (map[(code - first) * perKeycode + i] == wanted)
                found = static_cast<unsigned>(code);
    XFree(map);
    return found;
}

void PhysicalKey(Window window, unsigned keycode, bool down)
{
    Run(FocusOn(window));
    x_window::FakeKey(XServer::Get().display(), keycode, down);
}

void SetLayouts(const std::string& layouts, int active)
{
    Run("setxkbmap -layout " + layouts);
    Display* display = XServer::Get().display();
    XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(active));
    XSync(display, False);
}

void SendDeleteWindow(Window window)
{
    Display* display = XServer::Get().display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

} // namespace real_window
