#pragma once
// What every session the tests start shares (sway, GNOME Shell, KWin, and the X server's window managers):
// a private folder with a runtime directory and a home, the session's servers as child processes in an
// environment of the session's own, each waited for until it is ready and said by name and log when it
// does not come, all ended before the folder is removed. A session writes only what its servers need.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace testing_support {

using Environment = std::map<std::string, std::string>;

// Polls until ready() holds; whether it came to hold within the limit.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit,
               std::chrono::milliseconds every = std::chrono::milliseconds(20));
// The same for what must come: after the limit throws, saying `failure`.
void WaitUntilReady(const std::function<bool()>& ready, std::chrono::milliseconds limit, const std::string& failure,
                    std::chrono::milliseconds every = std::chrono::milliseconds(20));

class Session {
public:
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

protected:
    // Makes the folder (the pattern ends in XXXXXX), its runtime directory (the owner's only) and home.
    explicit Session(const char* pattern);
    // Removes the folder, once the session's servers (its members, ended first) have gone.
    ~Session();

    // A plain PATH, the session's HOME and XDG_RUNTIME_DIR, then these, which may replace them.
    Environment SessionEnvironment(const Environment& more = {}) const;
    // Starts a server of the session into `server`, its output in `log` inside the folder, and waits until
    // ready() holds; else throws "<failure>; see <log>".
    void StartServer(std::optional<ChildProcess>& server, const std::vector<std::string>& command,
                     const Environment& environment, const std::string& log, const std::function<bool()>& ready,
                     std::chrono::milliseconds limit, const std::string& failure) const;

    std::string dir_, runtime_, home_;
};

} // namespace testing_support
