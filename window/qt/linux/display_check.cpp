#include "display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <xcb/xcb.h>

#include "compositor_frames.h"

namespace window {
namespace {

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

} // namespace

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
    for (const QByteArray& display : {wayland, x11})
        if (!display.isEmpty())
            unreachable += (unreachable.empty() ? "" : " nor ") + display.toStdString();
    return "cannot reach the display " + unreachable;
}

QByteArray PlatformForFrames(const QString& platform, const QString& x11Display)
{
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!platform.isEmpty() || wayland.isEmpty() || x11Display.isEmpty())
        return {};
    if (CompositorDrawsFrames(wayland.constData()) != false || !XServerAnswers(x11Display.toLocal8Bit()))
        return {};
    return QByteArrayLiteral("xcb");
}

} // namespace window
