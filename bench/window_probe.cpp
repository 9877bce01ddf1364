// Starts a program on the X display in DISPLAY and measures it: window_probe [--startup] CAPTION PROGRAM
// Prints: startup_ms peak_rss_kb title_cpu_percent title_wakeups play_cpu_percent
//   startup: from exec to the mapping of the window with that caption;
//   title: the 10 s after it settles, before any key; play: the 10 s after a key press.
//   With --startup, only the start-up time is measured and printed.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "x_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU ticks (user + system) of the process.
long CpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

long StatusValue(const std::string& path, const char* key)
{
    std::ifstream in(path);
    std::string line;
    long sum = 0;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            sum += std::stol(line.substr(std::strlen(key)));
    return sum;
}

// Context switches of all threads: each is a wake-up or a preemption.
long Switches(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long sum = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string status = tasks + "/" + entry->d_name + "/status";
            sum += StatusValue(status, "voluntary_ctxt_switches:") + StatusValue(status, "nonvoluntary_ctxt_switches:");
        }
        closedir(dir);
    }
    return sum;
}

} // namespace

int main(int argc, char** argv)
{
    const bool startupOnly = argc == 4 && std::strcmp(argv[1], "--startup") == 0;
    if (startupOnly) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_probe [--startup] CAPTION PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    // A program that never maps a window of that caption must not hang the measurement.
    const auto limit = start + std::chrono::seconds(10);
    Window window = 0;
    while (!window) {
        if (Clock::now() > limit || waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            std::fprintf(stderr, "window_probe: %s mapped no window named \"%s\" within 10 s\n", argv[2], argv[1]);
            return 1;
        }
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        // The window itself, or its frame when a window manager has put it in one.
        std::vector<Window> candidates{event.xmap.window};
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, event.xmap.window, &root, &parent, &children, &count) && children) {
            candidates.insert(candidates.end(), children, children + count);
            XFree(children);
        }
        for (const Window candidate : candidates)
            if (x_window::Name(display, candidate) == argv[1])
                window = candidate;
    }
    const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (startupOnly) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::printf("%.1f\n", startupMs);
        return 0;
    }
    const long hz = sysconf(_SC_CLK_TCK);

    std::this_thread::sleep_for(std::chrono::seconds(1));
    long cpu = CpuTicks(pid), switches = Switches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double titleCpu = 100.0 * static_cast<double>(CpuTicks(pid) - cpu) / static_cast<double>(hz) / 10.0;
    const long titleWakeups = Switches(pid) - switches;

    // Wine takes the focus for a Windows program only through the window manager's activation.
    if (std::getenv("PARUKEMU2_PROBE_ACTIVATE"))
        std::system(("xdotool windowactivate --sync " + std::to_string(window)).c_str());
    else
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode space = XKeysymToKeycode(display, XK_space);
    x_window::FakeKey(display, space, true);
    x_window::FakeKey(display, space, false);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    cpu = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double playCpu = 100.0 * static_cast<double>(CpuTicks(pid) - cpu) / static_cast<double>(hz) / 10.0;
    const long peakKb = StatusValue("/proc/" + std::to_string(pid) + "/status", "VmHWM:");

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %.2f %ld %.2f\n", startupMs, peakKb, titleCpu, titleWakeups, playCpu);
    return 0;
}
