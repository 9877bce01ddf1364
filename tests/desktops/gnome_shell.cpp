// GNOME Shell headless. Its screenshot and eval interfaces answer only in its unsafe mode, which a small
// extension of the test's own switches on; without a system bus it would look for logind and abort, so
// it gets a bus of its own for that too.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "desktop.h"

namespace desktops {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// GNOME Shell accepts an extension only if its directory name equals the uuid in its metadata, so
// this one constant names the directory, the uuid and the entry in enabled-extensions.
constexpr char kExtension[] = "unsafe-mode@parukemu2.tests";
// The shell is given this bare name. Session() gives clients the absolute path, which libwayland
// opens as it stands, without consulting XDG_RUNTIME_DIR.
constexpr char kSocket[] = "gnome-test";

class GnomeShell : public Desktop {
public:
    GnomeShell();

    // Complete only once the constructor has ended, since its last step reads the X display and
    // authority from the shell. The program gets both a Wayland and an X display, and picks
    // between them.
    std::map<std::string, std::string> Session() const override
    {
        return {{"WAYLAND_DISPLAY", runtime_ + "/" + kSocket}, {"DISPLAY", xDisplay_}, {"XAUTHORITY", xAuthority_},
                {"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "GNOME"}};
    }

    std::vector<Shown> Windows() const override
    {
        // The script travels inside single quotes on a command line, so it uses double quotes
        // only. Windows without a title are left out; client type 1 is an X11 window. If the call
        // fails the array is empty, and so is the list.
        const QJsonArray windows = Eval(
            "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title()).map(w => {"
            " const f = w.get_frame_rect(), c = w.frame_rect_to_client_rect(f);"
            " return {title: w.get_title(), frame: [f.x, f.y, f.width, f.height], client: [c.x, c.y, c.width, c.height],"
            " x11: w.get_client_type() == 1, min: w.can_minimize(), max: w.can_maximize()}; })")
                                       .toArray();
        std::vector<Shown> shown;
        for (const QJsonValue value : windows) {
            const QJsonObject window = value.toObject();
            // A missing rectangle reads as 0, 0, 0, 0, because an index past the end of a const
            // QJsonArray gives an undefined value and toInt() makes that 0.
            auto rect = [&window](const char* name) {
                const QJsonArray r = window.value(name).toArray();
                return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
            };
            shown.push_back({window.value("title").toString().toStdString(), rect("frame"), rect("client"),
                             window.value("x11").toBool(), window.value("min").toBool(), window.value("max").toBool()});
        }
        return shown;
    }

    QRect WorkArea() const override
    {
        // Monitor 0 is the one virtual monitor the constructor asks for. A failed call gives an
        // empty rectangle with its top at 0, which the constructor's last wait takes as "not laid
        // out yet".
        const QJsonArray r = Eval("(r => [r.x, r.y, r.width, r.height])("
                                  "global.workspace_manager.get_active_workspace().get_work_area_for_monitor(0))")
                                 .toArray();
        return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
    }

    QImage Grab(const QRect& area) const override
    {
        const std::string file = dir_ + "/grab.png";
        // Without this a failed screenshot would leave the previous picture in place, and a caller
        // waiting for a change would be shown old pixels. With the file gone, the load below gives
        // a null image instead.
        fs::remove(file);
        OnBus("gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell/Screenshot --method "
              "org.gnome.Shell.Screenshot.ScreenshotArea " +
              std::to_string(area.x()) + " " + std::to_string(area.y()) + " " + std::to_string(area.width()) + " " +
              std::to_string(area.height()) + " false " + file);
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    }

    // The game runs through XWayland here: keys go to the X server's focused window.
    void Keys(const std::string& words) const override
    {
        // The words are not quoted, so "key space" reaches xdotool as two arguments, a command and
        // its key.
        testing_support::RunAndRead("DISPLAY=" + xDisplay_ + " XAUTHORITY=" + xAuthority_ + " xdotool " + words);
    }

    // delete() asks the window to close, as its frame's button does, so the program still runs its
    // own ending and can give an exit code.
    void Close(const std::string& title) const override { OnWindow(title, "w.delete(global.get_current_time())"); }
    void Activate(const std::string& title) const override { OnWindow(title, "w.activate(global.get_current_time())"); }

private:
    // Runs JavaScript in the shell; the value it gives, as JSON.
    QJsonValue Eval(const std::string& script) const
    {
        const std::string reply = OnBus("gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell "
                                        "--method org.gnome.Shell.Eval '" +
                                        script + "' 2>/dev/null");
        // (true, '<JSON>')
        const auto open = reply.find('\''), close = reply.rfind('\'');
        // For the reply (true, '2') the quotes are at 7 and 9, so the text between them is "2"; it
        // is parsed as "[2]" and element 0 is the value. The brackets let a bare number, string or
        // boolean through a parser that may want an array or object outermost. A refused script
        // answers (false, ''), which gives null, and null reads as false, 0 or an empty array in
        // the callers.
        if (reply.find("(true") != 0 || open == std::string::npos || close <= open)
            return QJsonValue();
        return QJsonDocument::fromJson(QByteArray::fromStdString("[" + reply.substr(open + 1, close - open - 1) + "]"))
            .array()
            .at(0);
    }

    void OnWindow(const std::string& title, const std::string& action) const
    {
        // The title stands in double quotes within the shell's single quotes, so it must hold
        // neither kind of quote nor a backslash. The action runs on each window with exactly this
        // title, and on none if there is no match.
        Eval("global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() == \"" + title +
             "\").forEach(w => " + action + ")");
    }

    std::optional<testing_support::ChildProcess> systemBus_, shell_;  // ended in reverse: the shell first
};

GnomeShell::GnomeShell() : Desktop("parukemu2-gnome-XXXXXX")
{
    // The extension and the setting that enables it must be in place before the shell starts,
    // because everything here that asks the shell something goes through Eval, which is refused
    // until the extension has run.
    const std::string extension = home_ + "/.local/share/gnome-shell/extensions/" + kExtension;
    fs::create_directories(extension);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. GNOME's version check compares the shell's major version with the list in
    // shell-version.
    std::ofstream(extension + "/metadata.json")
        << R"({"uuid": ")" << kExtension << R"(", "name": "unsafe mode", "description": "for tests", "shell-version": ["43"]})";
    std::ofstream(extension + "/extension.js")
        << "function init() { return { enable() { global.context.unsafe_mode = true; }, disable() {} }; }\n";

    const std::string systemSocket = runtime_ + "/system_bus";
    // A second daemon with the session policy, on an address of its own, stands in for the system
    // bus. Its socket appears when it begins to listen, which makes the file the sign that it is
    // ready.
    StartServer(systemBus_, {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + systemSocket},
                {{"PATH", "/usr/bin:/bin"}}, "system_bus.log", [&] { return fs::exists(systemSocket); }, 10s,
                "dbus-daemon did not start (is the dbus package installed?)");
    StartBus();
    OnBus(std::string("gsettings set org.gnome.shell enabled-extensions \"['") + kExtension + "']\"");

    // Ready means that the script gives true, which takes both a shell answering on the bus and
    // the extension switched on. Until then Eval gives null, which toBool() turns into false, and
    // the wait goes on.
    StartServer(shell_,
                {"gnome-shell", "--headless", "--wayland", std::string("--wayland-display=") + kSocket,
                 "--virtual-monitor", "1280x1024"},
                SessionEnvironment({{"XDG_SESSION_TYPE", "wayland"},
                                    {"XDG_CURRENT_DESKTOP", "GNOME"},
                                    {"DBUS_SESSION_BUS_ADDRESS", busAddress_},
                                    {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + systemSocket}}),
                "shell.log", [&] { return Eval("global.context.unsafe_mode").toBool(); }, 60s,
                "gnome-shell did not start (is the gnome-shell package installed?)");
    // The shell opens on its overview, once it has started up: the desktop itself is wanted.
    testing_support::WaitUntil([&] { return !Eval("Main.layoutManager._startingUp").toBool() &&
                                            !Eval("Main.overview.hide(); Main.overview.visible").toBool(); },
                               20s, 200ms);
    // The top bar's room is taken from the work area once the shell has laid it out.
    testing_support::WaitUntil([&] { return WorkArea().top() > 0; }, 10s, 100ms);
    // The shell chooses the display number itself and sets both variables in its own process, so
    // they are read from inside it.
    const QJsonArray x = Eval("[imports.gi.GLib.getenv(\"DISPLAY\"), imports.gi.GLib.getenv(\"XAUTHORITY\")]").toArray();
    xDisplay_ = x.at(0).toString().toStdString();
    xAuthority_ = x.at(1).toString().toStdString();
}

} // namespace

std::unique_ptr<Desktop> StartGnomeShell()
{
    return std::make_unique<GnomeShell>();
}

} // namespace desktops
