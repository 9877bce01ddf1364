/*
 * Leaves the session bus address alone if it is set or if the user's runtime directory holds a bus
 * socket that accepts a connection. Otherwise it sets an address that leads to no bus, so that a
 * client library does not launch one. This has to run before anything connects to the bus.
 */
#include "session_bus.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace window {
namespace {

// A directory, another user's socket or one that no one listens on is no bus of the user's.
bool UserBusAnswers(const std::string& path)
{
    struct stat status {};
    sockaddr_un address{};
    // lstat does not follow a symbolic link, so a link is refused. The path must be shorter than
    // sun_path, whose zeroed rest then ends the string.
    if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid() ||
        path.size() >= sizeof address.sun_path)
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

void NoBusOfItsOwn()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && UserBusAnswers(std::string(runtime) + "/bus"))
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace window
