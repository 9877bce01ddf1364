/*
 * Gives a session its private folder and environment, and starts its servers one at a time,
 * polling a caller's check until it holds or time runs out. The paths set in the constructor feed
 * both SessionEnvironment and StartServer, so the folder must outlast the servers.
 */
#include "session.h"

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace fs = std::filesystem;

bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit, std::chrono::milliseconds every)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    // The check comes before the clock, so it runs at least once even with a limit of zero. With
    // 50 ms and polls every 20 ms, it runs at about 0, 20, 40 and 60 ms.
    while (!ready()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(every);
    }
    return true;
}

void WaitUntilReady(const std::function<bool()>& ready, std::chrono::milliseconds limit, const std::string& failure,
                    std::chrono::milliseconds every)
{
    if (!WaitUntil(ready, limit, every))
        throw std::runtime_error(failure);
}

Session::Session(const char* pattern)
    : dir_(MakeTempDir(pattern)), runtime_(dir_ + "/runtime"), home_(dir_ + "/home")
{
    fs::create_directory(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    fs::create_directory(home_);
}

Session::~Session()
{
    // With an error code a failed removal does not throw, which in a destructor would end the test
    // program.
    std::error_code error;
    fs::remove_all(dir_, error);
}

Environment Session::SessionEnvironment(const Environment& more) const
{
    Environment environment{{"PATH", "/usr/bin:/bin"}, {"HOME", home_}, {"XDG_RUNTIME_DIR", runtime_}};
    for (const auto& [name, value] : more)
        environment[name] = value;
    return environment;
}

void Session::StartServer(std::optional<ChildProcess>& server, const std::vector<std::string>& command,
                          const Environment& environment, const std::string& log, const std::function<bool()>& ready,
                          std::chrono::milliseconds limit, const std::string& failure) const
{
    ChildOptions options;
    options.environment = environment;
    options.output = dir_ + "/" + log;
    server.emplace(command, options);
    WaitUntilReady(ready, limit, failure + "; see " + options.output, std::chrono::milliseconds(50));
}

} // namespace testing_support
