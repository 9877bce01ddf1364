#pragma once
// The real program as a child process, in a scratch directory of its own: an empty HOME, a private
// runtime directory, its standard error kept for the test to read, and no other setting of the test's.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace testing_support {

class GameProcess {
public:
    // environment: the variables the program gets besides PATH, HOME, XDG_RUNTIME_DIR and LANG; an empty
    // value leaves one out. wrapper: a command that runs the program, such as valgrind with its options.
    // PARUKEMU2_TEST_PROGRAM, if set, names another build; PARUKEMU2_TEST_WRAPPER, a command to run it with
    // (the Windows build's wine-run).
    GameProcess(const std::string& program, const std::map<std::string, std::string>& environment,
                const std::vector<std::string>& wrapper = {}, const std::vector<std::string>& arguments = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::string& home() const { return home_; }
    // The process started: the program, or the wrapper that runs it.
    pid_t pid() const { return child_->pid(); }
    std::string Errors() const;
    // Waits for the program to end; its exit status, or nullopt if it did not end in time.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit) { return child_->WaitForExit(limit); }

private:
    std::string dir_, home_, errors_;
    std::optional<ChildProcess> child_;
};

} // namespace testing_support
