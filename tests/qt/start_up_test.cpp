// What the program settles before its window opens, on Linux: the command line, which display and
// platform it starts on, and the session bus. StartUp runs in a child process, so that one that waits
// for ever is seen to, and each case has an environment of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <window/start_up.h>

#include "session_bus.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWouldOpen = 100;  // StartUp let the program go on to open its window

struct Outcome {
    bool finished = false;
    int status = -1;
    std::string errors;  // standard error, then the platform chosen as "[platform NAME]"
    std::chrono::milliseconds took{};
};

struct Variable {
    const char* name;
    std::optional<std::string> value;  // nullopt: unset
};

Outcome RunStartUp(std::vector<std::string> arguments, const std::vector<Variable>& environment)
{
    int errors[2];
    EXPECT_EQ(pipe(errors), 0);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], STDERR_FILENO);
        dup2(errors[1], STDOUT_FILENO);
        close(errors[0]);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            unsetenv(name);
        for (const Variable& variable : environment)
            variable.value ? setenv(variable.name, variable.value->c_str(), 1) : unsetenv(variable.name);
        arguments.insert(arguments.begin(), "parukemu2");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::optional<int> status =
            window::StartUp(static_cast<int>(arguments.size()), argv.data(), window::ProgramText{"ぱるけむ2", "a game", "keys"});
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        std::fprintf(stderr, "[platform %s]", platform ? platform : "");
        std::fflush(nullptr);
        _exit(status.value_or(kWouldOpen));
    }
    close(errors[1]);
    Outcome outcome;
    int status = 0;
    while (std::chrono::steady_clock::now() - start < 5s && !outcome.finished) {
        outcome.finished = waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(5ms);
    }
    outcome.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (!outcome.finished) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else {
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    char buffer[4096];
    for (ssize_t read; (read = ::read(errors[0], buffer, sizeof buffer)) > 0;)
        outcome.errors.append(buffer, static_cast<std::size_t>(read));
    close(errors[0]);
    return outcome;
}

// A Unix socket that takes connections and never answers them, as a stopped server's does.
class SilentServer {
public:
    // abstract: in the abstract namespace, where the X library looks first.
    SilentServer(const std::string& path, bool abstract) : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), length), 0) << path;
        EXPECT_EQ(listen(socket_, 16), 0);
    }
    ~SilentServer() { close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

private:
    int socket_;
};

class StartUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        runtime_ = std::filesystem::temp_directory_path() / ("parukemu2-start-up-" + std::to_string(getpid()));
        std::filesystem::create_directories(runtime_);
        chmod(runtime_.c_str(), 0700);
    }
    void TearDown() override { std::filesystem::remove_all(runtime_); }

    std::filesystem::path runtime_;
};

// Regression: the game checked the display or platform of an "=" form, which the toolkit ignores: it then
// aborted, advising to reinstall it, or opened on another platform than the one checked.
TEST_F(StartUpTest, RegressionTheToolkitsOptionsInTheEqualsFormAreRefused)
{
    for (const char* word : {"-display=:301", "--display=:301", "-platform=xcb", "--platform=wayland"}) {
        SCOPED_TRACE(word);
        const Outcome outcome = RunStartUp({word}, {{"DISPLAY", ":399"}});
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.errors.find("takes its value as the next word"), std::string::npos) << outcome.errors;
    }
    const Outcome twoWords = RunStartUp({"-platform", "offscreen"}, {});
    EXPECT_EQ(twoWords.status, kWouldOpen) << twoWords.errors;
}

// Regression: the toolkit takes platform names in any case; the game compared them case by case and let
// the toolkit abort where no display was set.
TEST_F(StartUpTest, RegressionPlatformNamesInAnyCaseAreChecked)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<Variable> environment;
        const char* says;
    };
    for (const Case& c : {
             Case{"XcbInCapitals", {"-platform", "XCB"}, {}, "DISPLAY is not set"},
             Case{"WaylandCapitalisedInTheEnvironment", {}, {{"QT_QPA_PLATFORM", "Wayland"}}, "WAYLAND_DISPLAY is not set"},
         }) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunStartUp(c.arguments, c.environment);
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
    }
}

// Regression: start-up waited for ever on an X server or a compositor that took the connection and never
// answered. Each question has a deadline; a display that does not answer counts as absent.
TEST_F(StartUpTest, RegressionADisplayThatDoesNotAnswerCountsAsAbsent)
{
    const std::string x11 = ":" + std::to_string(400 + getpid() % 500);
    const SilentServer silentX("/tmp/.X11-unix/X" + x11.substr(1), true);
    const SilentServer silentWayland((runtime_ / "silent").string(), false);
    struct Case {
        const char* name;
        std::vector<Variable> environment;
        const char* says;
    };
    for (const Case& c : {
             Case{"XServer", {{"DISPLAY", x11}}, "cannot reach the display"},
             Case{"Compositor", {{"WAYLAND_DISPLAY", "silent"}}, "cannot reach the display silent"},
             Case{"Both", {{"DISPLAY", x11}, {"WAYLAND_DISPLAY", "silent"}}, "cannot reach the display silent nor"},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<Variable> environment = c.environment;
        environment.push_back({"XDG_RUNTIME_DIR", runtime_.string()});
        const Outcome outcome = RunStartUp({}, environment);
        ASSERT_TRUE(outcome.finished) << "still waiting after 5 s";
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        EXPECT_LT(outcome.took, 2s);
    }
}

// Regression: a "bus" in the runtime directory that was no bus of the user's (a directory, a socket no one
// listens on, another user's) was taken for one, and the toolkit's D-Bus library launched a bus of its
// own that outlived the game.
TEST_F(StartUpTest, RegressionOnlyTheUsersAnsweringBusIsUsed)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;  // makes "bus" in the directory
        bool used;
    };
    std::optional<SilentServer> listening;
    std::vector<Case> cases = {
        {"ADirectory", [](const std::filesystem::path& bus) { std::filesystem::create_directory(bus); }, false},
        {"NoOneListens", [](const std::filesystem::path& bus) { SilentServer(bus.string(), false); }, false},
        {"TheUsersBus", [&](const std::filesystem::path& bus) { listening.emplace(bus.string(), false); }, true},
    };
    if (getuid() == 0)  // only root can hand a socket to another user
        cases.push_back({"AnotherUsersBus",
                         [&](const std::filesystem::path& bus) {
                             listening.emplace(bus.string(), false);
                             EXPECT_EQ(chown(bus.c_str(), 65534, 65534), 0);
                         },
                         false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path directory = runtime_ / c.name;
        std::filesystem::create_directories(directory);
        listening.reset();
        c.make(directory / "bus");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
        window::NoBusOfItsOwn();
        const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_EQ(address == nullptr, c.used) << (address ? address : "");
    }
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace
