#include "child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::ChildOptions;
using testing_support::ChildProcess;

bool WaitForFile(const std::filesystem::path& path)
{
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(10ms);
    return std::filesystem::exists(path);
}

// Runs, and has not merely ended unreaped.
bool Runs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const char state = line.at(line.rfind(')') + 2);
    return state != 'Z' && state != 'X';
}

// KDE's window manager, ended with its session, restarted itself a second later: the new one outlived the
// test and took over the next test's X server, which had the display number this one's freed.
TEST(ChildProcess, RegressionWhatItsGroupRestartsAsItEndsDoesNotOutliveIt)
{
    const std::filesystem::path dir = testing_support::MakeTempDir("parukemu2-restart-XXXXXX");
    // A session wrapper ($0) that dies on SIGTERM and leaves its window manager, which, on SIGTERM, starts
    // another of itself a moment later and writes its process id.
    const char* session = R"(
        (trap 'sleep 0.2; sh -c "echo \$\$ > $0/restarted; exec sleep 60" & exit 0' TERM
         touch "$0/ready"
         while :; do sleep 0.05; done) &
        wait)";
    ChildOptions options;
    options.environment = testing_support::CurrentEnvironment();
    {
        ChildProcess child({"sh", "-c", session, dir.string()}, options);
        ASSERT_TRUE(WaitForFile(dir / "ready"));
    }
    ASSERT_TRUE(WaitForFile(dir / "restarted")) << "the window manager restarted as it ended";
    pid_t restarted = 0;
    std::ifstream(dir / "restarted") >> restarted;
    ASSERT_GT(restarted, 0);
    EXPECT_FALSE(Runs(restarted)) << "ended with the group it was started in";
    if (Runs(restarted))
        kill(restarted, SIGKILL);
    std::filesystem::remove_all(dir);
}

} // namespace
