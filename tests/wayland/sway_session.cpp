/*
 * Runs a headless sway as another user and lets a test type into it, photograph it and ask about
 * its windows. The constructor prepares the folder and configuration, starts sway, and learns the
 * paths of its two sockets by watching the runtime directory; the commands that follow are pointed
 * at those paths. Rectangles from Window are in the compositor's layout coordinates, which is what
 * Grab takes.
 */
#include "sway_session.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wayland_window {
namespace {

namespace fs = std::filesystem;

// The node of the tree that shows this title, searched depth first.
QJsonObject FindNode(const QJsonObject& node, const QString& title)
{
    // Outputs and workspaces have names as well, but only a window's node carries a pid. An empty
    // object means not found.
    if (node.value("name").toString() == title && node.contains("pid"))
        return node;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(children).toArray())
            if (QJsonObject found = FindNode(child.toObject(), title); !found.isEmpty())
                return found;
    return {};
}

QRect RectOf(const QJsonValue& value)
{
    const QJsonObject rect = value.toObject();
    return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
                 rect.value("height").toInt());
}

} // namespace

Sway::Sway(const std::string& extraConfig) : Session("parukemu2-sway-XXXXXX")
{
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        throw std::runtime_error("no user nobody to run sway as");
    // The user nobody must pass through this folder to reach the configuration and the runtime
    // directory; execute permission alone allows that without listing it.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The runtime directory is open to its owner only, so sway can make its sockets there only
    // once nobody owns it.
    if (chown(runtime_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
        throw std::runtime_error("cannot hand " + runtime_ + " to nobody");
    const std::string config = dir_ + "/config";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before sway reads it. Floating windows keep the size they ask for; tiled ones would be
    // stretched to fill the output.
    std::ofstream(config) << "output HEADLESS-1 resolution 1024x768 position 0 0\n"
                             "for_window [app_id=\"org.example.parukemu2\"] floating enable\n"
                             "for_window [title=\"GAME OVER\"] floating enable\n"
                             "xwayland disable\n"
                          << extraConfig << "\n";
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);

    // Called at each poll, it keeps what it has found and holds once both sockets exist. A name
    // such as "wayland-1" is taken, while its companion "wayland-1.lock" is passed over.
    const auto started = [&] {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(runtime_, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos)
                socket_ = entry.path().string();
            if (name.rfind("sway-ipc.", 0) == 0)
                ipc_ = entry.path().string();
        }
        return !socket_.empty() && !ipc_.empty();
    };
    StartServer(sway_, {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "-c", config},
                SessionEnvironment({{"HOME", dir_}, {"WLR_BACKENDS", "headless"}, {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                    {"WLR_RENDERER", "pixman"}}),
                "sway.log", started, std::chrono::seconds(10), "sway did not start (are the sway packages installed?)");
    // A keyboard that stays: the seat then has one before the game's window opens, and the toolkit
    // does not lose its own as each wtype below comes and goes.
    testing_support::ChildOptions keyboard;
    keyboard.environment = testing_support::CurrentEnvironment();
    keyboard.environment["WAYLAND_DISPLAY"] = socket_;
    keyboard.environment["XDG_RUNTIME_DIR"] = runtime_;
    // This wtype presses nothing: it sleeps for 3,600,000 ms, an hour, unless the destructor ends
    // it sooner.
    keyboard_.emplace(std::vector<std::string>{"wtype", "-s", "3600000"}, keyboard);
}

Sway::~Sway()
{
    // Both wtype processes are clients of sway, so they go before it does.
    Wait();
    keyboard_.reset();
    sway_.reset();
}

std::string Sway::Run(const std::string& command) const
{
    // The shell applies these assignments to the first simple command only; the later part of a
    // pipeline would not see them.
    const std::string full = "WAYLAND_DISPLAY=" + socket_ + " SWAYSOCK=" + ipc_ + " XDG_RUNTIME_DIR=" + runtime_ +
                             " " + command;
    return testing_support::RunAndRead(full);
}

QRect Sway::Window(const std::string& title) const
{
    const QByteArray tree = QByteArray::fromStdString(Run("swaymsg -r -t get_tree"));
    const QJsonObject node = FindNode(QJsonDocument::fromJson(tree).object(), QString::fromStdString(title));
    if (node.isEmpty())
        return {};
    // window_rect is relative to rect. With rect at (400, 240) and window_rect at (2, 0) sized
    // 205x273, the result is at (402, 240) with that same size.
    const QRect outer = RectOf(node.value("rect"));
    const QRect inner = RectOf(node.value("window_rect"));
    return inner.translated(outer.topLeft());
}

QRect Sway::WaitForWindow(const std::string& title, std::chrono::milliseconds limit) const
{
    QRect found;
    // The outcome needs no check, since the last failed poll leaves the rectangle empty.
    testing_support::WaitUntil([&] { return !(found = Window(title)).isEmpty(); }, limit);
    return found;
}

QImage Sway::Grab(const QRect& area) const
{
    // A rectangle at (402, 240) of 205x273 becomes "402,240 205x273", quoted below because of its
    // space.
    const std::string geometry = std::to_string(area.x()) + "," + std::to_string(area.y()) + " " +
                                 std::to_string(area.width()) + "x" + std::to_string(area.height());
    const std::string ppm = Run("grim -t ppm -g '" + geometry + "' -");
    return QImage::fromData(QByteArray::fromStdString(ppm), "PPM").convertToFormat(QImage::Format_RGB32);
}

void Sway::Type(const std::string& words) const
{
    Run("wtype -s 300 " + words);
}

void Sway::TypeMeanwhile(const std::string& words)
{
    // Lets earlier typing finish, its key releases included, before its process is replaced.
    Wait();
    testing_support::ChildOptions options;
    options.environment = testing_support::CurrentEnvironment();
    options.environment["WAYLAND_DISPLAY"] = socket_;
    options.environment["XDG_RUNTIME_DIR"] = runtime_;
    typing_.emplace(std::vector<std::string>{"sh", "-c", "wtype -s 300 " + words}, options);
}

void Sway::Wait()
{
    if (typing_)
        typing_->WaitForExit(std::chrono::minutes(1));
    typing_.reset();
}

Program::Program(const Sway& sway)
    : GameProcess(PARUKEMU2_EXE, {{"WAYLAND_DISPLAY", sway.Socket()}, {"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ""}})
{
}

} // namespace wayland_window
