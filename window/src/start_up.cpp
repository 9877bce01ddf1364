#include "window/start_up.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <xcb/xcb.h>

#include "compositor_frames.h"

namespace window {
namespace {

constexpr char kProgram[] = "parukemu2";

bool XServerAnswers(const QByteArray& name)
{
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool WaylandAnswers(const QByteArray& name)
{
    std::string path = name.toStdString();
    if (!name.startsWith('/'))
        path = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString() + "/" + path;
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

// Why no window can be opened on the platform asked for ("" for the toolkit's own choice), or "" when a
// display answers. The toolkit would abort with advice to reinstall it; a player needs to know what is
// missing instead. Platforms that need no display (offscreen, vnc, ...) are not checked.
std::string DisplayProblem(const QString& platform, const QString& x11Display)
{
    const QString name = platform.contains(QLatin1Char(';')) ? QString() : platform.section(QLatin1Char(':'), 0, 0);
    const bool anyPlatform = name.isEmpty();
    if (!anyPlatform && name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
        return "";
    const QByteArray x11 = anyPlatform || name == QLatin1String("xcb") ? x11Display.toLocal8Bit() : QByteArray();
    const QByteArray wayland = anyPlatform || name != QLatin1String("xcb") ? qgetenv("WAYLAND_DISPLAY") : QByteArray();
    if (x11.isEmpty() && wayland.isEmpty()) {
        if (anyPlatform)
            return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return name == QLatin1String("xcb") ? "no display (DISPLAY is not set)"
                                            : "no display (WAYLAND_DISPLAY is not set)";
    }
    if ((!wayland.isEmpty() && WaylandAnswers(wayland)) || (!x11.isEmpty() && XServerAnswers(x11)))
        return "";
    std::string unreachable;
    for (const QByteArray& name : {wayland, x11})
        if (!name.isEmpty())
            unreachable += (unreachable.empty() ? "" : " nor ") + name.toStdString();
    return "cannot reach the display " + unreachable;
}

// Where the Wayland compositor draws no frames (GNOME's, weston) the toolkit would draw its own: a
// caption cut short, buttons the game has no use for, and no centring. Through XWayland the desktop
// frames the window as its own. The user's choice of platform always wins; "" when it stays as it is.
QByteArray PlatformForFrames(const QString& platform, const QString& x11Display)
{
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!platform.isEmpty() || wayland.isEmpty() || x11Display.isEmpty())
        return {};
    if (CompositorDrawsFrames(wayland.constData()) != false || !XServerAnswers(x11Display.toLocal8Bit()))
        return {};
    return QByteArrayLiteral("xcb");
}

} // namespace

std::optional<int> StartUp(int argc, char** argv, const ProgramText& text)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgram));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARUKEMU2_VERSION));

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // the toolkit's -platform
    parser.setApplicationDescription(QString::fromUtf8(text.summary.data(), static_cast<qsizetype>(text.summary.size())) +
                                     QStringLiteral("\n\nKeys:\n") +
                                     QString::fromUtf8(text.keys.data(), static_cast<qsizetype>(text.keys.size())));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // The toolkit's own options, which it takes from the command line itself (a session manager restarts
    // the game with -session): accepted, and listed by --help-all only.
    struct ToolkitOption {
        const char* name;
        const char* value;  // nullptr for a switch
        const char* does;
    };
    static constexpr ToolkitOption kToolkitOptions[] = {
        {"platform", "name[:options]", "the toolkit's platform plugin, such as xcb or wayland"},
        {"platformpluginpath", "path", "where to look for platform plugins"},
        {"platformtheme", "name", "the platform theme"},
        {"plugin", "name", "an extra plugin to load"},
        {"qmljsdebugger", "port", "the QML debugger's port"},
        {"qwindowgeometry", "geometry", "the window's geometry (the game keeps its fixed size)"},
        {"qwindowicon", "icon", "the window's icon"},
        {"qwindowtitle", "title", "the window's title"},
        {"reverse", nullptr, "right-to-left layout"},
        {"session", "id", "the session a session manager restores"},
        {"display", "name", "the X display to use"},
        {"geometry", "geometry", "the same as -qwindowgeometry"},
        {"style", "name", "the widget style"},
        {"stylesheet", "file", "a style sheet"},
        {"widgetcount", nullptr, "print how many widgets were left at the end"},
        {"fontengine", "name", "the font engine"},
        {"dialogs", "name", "the native dialogs (xp or none)"},
        {"nograb", nullptr, "never grab the mouse or keyboard"},
        {"dograb", nullptr, "grab even under a debugger"},
        {"sync", nullptr, "talk to the X server synchronously"},
    };
    const bool helpAll = std::any_of(argv, argv + argc, [](const char* word) { return std::strcmp(word, "--help-all") == 0; });
    for (const ToolkitOption& option : kToolkitOptions) {
        QCommandLineOption toolkit(QString::fromLatin1(option.name), QString::fromLatin1(option.does));
        if (option.value)
            toolkit.setValueName(QString::fromLatin1(option.value));
        if (!helpAll)
            toolkit.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkit);
    }
    const QString platformOption = QStringLiteral("platform");
    const QString displayOption = QStringLiteral("display");

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString error = parser.positionalArguments().isEmpty()
                                  ? parser.errorText()
                                  : QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first());
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, qPrintable(error), kProgram);
        return 2;
    }
    if (parser.isSet(help) || helpAll) {
        // Without an application object yet, the parser cannot know the program's name.
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), QString::fromLatin1(kProgram))),
                   stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", kProgram, PARUKEMU2_VERSION);
        return 0;
    }
    const QString platform =
        parser.isSet(platformOption) ? parser.value(platformOption) : qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString x11Display = parser.isSet(displayOption) ? parser.value(displayOption) : qEnvironmentVariable("DISPLAY");
    // Chosen, XWayland has just answered: no need to ask the displays again.
    if (const QByteArray chosen = PlatformForFrames(platform, x11Display); !chosen.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", chosen);
        return std::nullopt;
    }
    if (const std::string problem = DisplayProblem(platform, x11Display); !problem.empty()) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", kProgram, problem.c_str());
        return 1;
    }
    return std::nullopt;
}

} // namespace window
