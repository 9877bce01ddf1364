#include "window/start_up.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <xcb/xcb.h>

namespace window {
namespace {

constexpr char kProgram[] = "parukemu2";

bool XServerAnswers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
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

// Why no window can be opened, or "" when a display answers. The toolkit would abort with advice to
// reinstall it; a player needs to know what is missing instead.
std::string DisplayProblem()
{
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty())
        return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    if ((!wayland.isEmpty() && WaylandAnswers(wayland)) || (!x11.isEmpty() && XServerAnswers()))
        return "";
    std::string unreachable;
    for (const QByteArray& name : {wayland, x11})
        if (!name.isEmpty())
            unreachable += (unreachable.empty() ? "" : " nor ") + name.toStdString();
    return "cannot reach the display " + unreachable;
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
    // The toolkit's own options, which it takes from the command line itself.
    QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("name"));
    platform.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(platform);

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
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object yet, the parser cannot know the program's name.
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), QString::fromLatin1(kProgram))),
                   stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", kProgram, PARUKEMU2_VERSION);
        return 0;
    }
    if (!parser.isSet(platform) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        if (const std::string problem = DisplayProblem(); !problem.empty()) {
            std::fprintf(stderr, "%s: cannot open a window: %s\n", kProgram, problem.c_str());
            return 1;
        }
    return std::nullopt;
}

} // namespace window
