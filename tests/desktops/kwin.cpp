// KDE's KWin headless on Wayland. The installed binary carries a file capability that is refused to a
// root user here, so a plain copy of it runs. Window data comes from KWin scripts, whose print() goes to
// KWin's log; keys through KWin's fake-input protocol (kwin_keys); pixels through its screenshot interface,
// which answers a program whose desktop file names that interface.

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "desktop.h"

namespace desktops {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr char kSocket[] = "kwin-test";

// Reads a whole file.
std::string Contents(const std::string& path)
{
    // A file that is missing or has just vanished reads as "". Reading to the end matters for
    // /proc, whose files report a size of 0.
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The X display of the XWayland a process started, from its command line (":N"); "" before it has.
std::string XWaylandOf(pid_t parent)
{
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Only the all-digit names in /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = Contents(entry.path().string() + "/stat");
        // The line reads like "812 (Xwayland) S 790 ...". A process name may itself hold spaces or
        // brackets, so the fields are counted from the last closing bracket. A process that ended
        // since the listing gives an empty line and is skipped.
        const auto close = stat.rfind(')');
        if (close == std::string::npos || stat.find("(Xwayland)") == std::string::npos)
            continue;
        // Skips the bracket and the space after it: from "S 790 ..." the state is S and the parent
        // 790.
        std::istringstream fields(stat.substr(close + 2));
        std::string state;
        pid_t ppid = 0;
        fields >> state >> ppid;
        // Another session on the same machine may run an XWayland too; only a direct child of the
        // given process counts.
        if (ppid != parent)
            continue;
        // The arguments in cmdline are separated by NUL characters, so getline splits on those.
        // The first one such as ":1" is the display.
        std::istringstream arguments(Contents(entry.path().string() + "/cmdline"));
        for (std::string word; std::getline(arguments, word, '\0');)
            if (word.size() > 1 && word[0] == ':')
                return word;
    }
    return "";
}

class KWin : public Desktop {
public:
    KWin();

    std::map<std::string, std::string> Session() const override
    {
        return {{"WAYLAND_DISPLAY", runtime_ + "/" + kSocket}, {"DISPLAY", xDisplay_},
                {"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}, {"KDE_FULL_SESSION", "true"},
                {"KDE_SESSION_VERSION", "5"}};
    }

    std::vector<Shown> Windows() const override
    {
        std::vector<Shown> shown;
        // One line a window, twelve fields with tabs between them: caption, four numbers for the
        // frame, four for the client area, then three booleans. A defined windowId is taken as the
        // mark of an X11 window.
        std::istringstream lines(Script("workspace.clientList().forEach(function (c) {"
                                        " var f = c.frameGeometry, b = c.bufferGeometry;"
                                        " say([c.caption, f.x, f.y, f.width, f.height, b.x, b.y, b.width, b.height,"
                                        " c.windowId !== undefined, c.minimizable, c.maximizable].join('\\t')); });"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::vector<std::string> field;
            for (std::string value; std::getline(fields, value, '\t');)
                field.push_back(value);
            // A caption that holds a tab would shift the fields after it, so a line with any other
            // count is passed over.
            if (field.size() != 12)
                continue;
            // Geometry may come with a fraction, so it is read as a double and rounded to the
            // nearest pixel: "537.5" gives 538.
            auto number = [&field](int i) { return static_cast<int>(std::lround(std::stod(field[static_cast<std::size_t>(i)]))); };
            shown.push_back({field[0], QRect(number(1), number(2), number(3), number(4)),
                             QRect(number(5), number(6), number(7), number(8)), field[9] == "true", field[10] == "true",
                             field[11] == "true"});
        }
        return shown;
    }

    QRect WorkArea() const override
    {
        // If the script prints nothing, the four numbers stay 0 and the rectangle is empty.
        std::istringstream fields(
            Script("var a = workspace.clientArea(KWin.PlacementArea, workspace.activeScreen, workspace.currentDesktop);"
                   " say([a.x, a.y, a.width, a.height].join(' '));"));
        int x = 0, y = 0, width = 0, height = 0;
        fields >> x >> y >> width >> height;
        return QRect(x, y, width, height);
    }

    QImage Grab(const QRect& area) const override
    {
        // ('/tmp/kwin_screenshot_XXXXXX.png',)
        const std::string reply = OnBus(
            "gdbus call --session --dest org.kde.KWin --object-path /Screenshot --method "
            "org.kde.kwin.Screenshot.screenshotArea " +
            std::to_string(area.x()) + " " + std::to_string(area.y()) + " " + std::to_string(area.width()) + " " +
            std::to_string(area.height()));
        const auto open = reply.find('\''), close = reply.rfind('\'');
        // No file name in the reply: a null image, so that a caller that polls can simply ask
        // again.
        if (open == std::string::npos || close <= open)
            return {};
        const std::string file = reply.substr(open + 1, close - open - 1);
        QImage image(QString::fromStdString(file));
        // KWin names a new file for each screenshot, so each is removed as soon as it is loaded;
        // otherwise they would pile up in /tmp.
        fs::remove(file);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    void Keys(const std::string& words) const override
    {
        // Takes the same words as the GNOME desktop's xdotool, such as "keydown x", so one test
        // can drive both. The variable before the command points the tool at this KWin's socket.
        testing_support::RunAndRead("WAYLAND_DISPLAY=" + runtime_ + "/" + kSocket + " " + PARUKEMU2_KWIN_KEYS + " " +
                                    words);
    }

    void Close(const std::string& title) const override { OnWindow(title, "c.closeWindow()"); }
    void Activate(const std::string& title) const override { OnWindow(title, "workspace.activeClient = c"); }

private:
    // Runs a KWin script in which say() prints a line; the lines it printed.
    std::string Script(const std::string& body) const
    {
        // The log keeps the output of every earlier script, so each run marks its lines with its
        // own number. The colon ends the number: "parukemu2-1: " is not found in a line of run 12.
        const std::string marker = "parukemu2-" + std::to_string(++scripts_) + ": ";
        const std::string path = dir_ + "/script" + std::to_string(scripts_) + ".js";
        // The body runs between the definition of say() and the closing "end" line. A body that
        // throws never reaches that line, and one that says "end" itself would be taken as
        // finished. The file is closed by the end of the statement, before KWin is told to load
        // it.
        std::ofstream(path) << "function say(line) { print('" << marker << "' + line); }\n"
                            << body << "\nprint('" << marker << "end');\n";
        const std::string name = "parukemu2_" + std::to_string(scripts_);
        const std::string loaded = OnBus("gdbus call --session --dest org.kde.KWin --object-path /Scripting --method "
                                         "org.kde.kwin.Scripting.loadScript " +
                                         path + " " + name);
        // loadScript answers with the script's number, as in "(3,)". Its digits alone are kept,
        // and the script is then run as the object /3.
        std::string id;
        for (const char c : loaded)
            if (std::isdigit(static_cast<unsigned char>(c)))
                id += c;
        OnBus("gdbus call --session --dest org.kde.KWin --object-path /" + id + " --method org.kde.kwin.Script.run");
        std::string said;
        // KWin prints to its log in its own time, so the log is read again every 20 ms until the
        // "end" line is there. After five seconds without it, the lines found so far are returned.
        for (const auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(20ms)) {
            std::istringstream log(Contents(dir_ + "/kwin.log"));
            // Each pass reads the log from its beginning, so the lines of the pass before must go
            // or they would be returned twice.
            said.clear();
            bool ended = false;
            for (std::string line; std::getline(log, line);)
                if (const auto at = line.find(marker); at != std::string::npos) {
                    const std::string text = line.substr(at + marker.size());
                    ended = ended || text == "end";
                    if (text != "end")
                        said += text + "\n";
                }
            if (ended)
                break;
        }
        // Unloaded by the name it was loaded under, whether or not it ended, so that scripts do
        // not gather in KWin over many queries.
        OnBus("gdbus call --session --dest org.kde.KWin --object-path /Scripting --method "
              "org.kde.kwin.Scripting.unloadScript " +
              name);
        return said;
    }

    void OnWindow(const std::string& title, const std::string& action) const
    {
        // The title stands in single quotes in the script, so it must hold none, and the action
        // must be a single statement to stay under the if. Script() waits for the "end" line, so
        // the action has normally been carried out on return.
        Script("workspace.clientList().forEach(function (c) { if (c.caption == '" + title + "') " + action + "; });");
    }

    // Mutable because the const queries run scripts too, and each needs a new number.
    mutable int scripts_ = 0;
    // Destroyed before the Desktop base, so KWin ends while whatever the base holds is still
    // there.
    std::optional<testing_support::ChildProcess> kwin_;
};

KWin::KWin() : Desktop("parukemu2-kwin-XXXXXX")
{
    const std::string applications = home_ + "/.local/share/applications";
    fs::create_directories(applications);
    // KWin finds the calling program's desktop file by its Exec path. The screenshot calls come
    // from gdbus, so the permission is written for gdbus; it has to be there before Grab() is
    // used.
    std::ofstream(applications + "/parukemu2-tests-gdbus.desktop")
        << "[Desktop Entry]\nType=Application\nName=gdbus for the tests\nExec=/usr/bin/gdbus\nNoDisplay=true\n"
           "X-KDE-DBUS-Restricted-Interfaces=org.kde.kwin.Screenshot\n";
    const std::string binary = dir_ + "/kwin_wayland";
    // copy_file takes over the contents and the mode, not the extended attributes, and a file
    // capability is one of those.
    fs::copy_file("/usr/bin/kwin_wayland", binary);
    StartBus();

    // The readiness check also does work: it stores the X display it finds, which Session() later
    // hands to the program. It relies on kwin_ being set by the time it is first called, since it
    // needs the process id.
    StartServer(kwin_,
                {binary, "--virtual", "--xwayland", "--width", "1280", "--height", "1024", "--socket", kSocket,
                 "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities"},
                SessionEnvironment({{"XDG_SESSION_TYPE", "wayland"},
                                    {"XDG_CURRENT_DESKTOP", "KDE"},
                                    {"KDE_FULL_SESSION", "true"},
                                    {"KDE_SESSION_VERSION", "5"},
                                    {"KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1"},
                                    {"DBUS_SESSION_BUS_ADDRESS", busAddress_}}),
                "kwin.log", [&] { return !(xDisplay_ = XWaylandOf(kwin_->pid())).empty(); }, 60s,
                "kwin_wayland did not start (are kwin-wayland and xwayland installed?)");
    // A running XWayland does not show that scripts work yet, and window queries depend on them.
    // Script() itself waits up to five seconds for an answer, so no pause is needed between tries.
    // The newline in the comparison is the one Script() adds to each line.
    testing_support::WaitUntilReady([&] { return Script("say('ready');") == "ready\n"; }, 30s,
                                    "kwin_wayland runs no scripts; see " + dir_ + "/kwin.log", 0ms);
}

} // namespace

std::unique_ptr<Desktop> StartKWin()
{
    return std::make_unique<KWin>();
}

} // namespace desktops
