#pragma once
// The real program as a child process, in a scratch directory of its own: an empty HOME, a private
// runtime directory, its standard error kept for the test to read.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A new directory under the temporary directory; the pattern ends in XXXXXX.
std::string MakeTempDir(const char* pattern);

class GameProcess {
public:
    // environment: variables to set, an empty value unsetting one; wrapper: a command that runs the
    // program, such as valgrind with its options. PARUKEMU2_TEST_PROGRAM, if set, names another build.
    GameProcess(const std::string& program, const std::map<std::string, std::string>& environment,
                const std::vector<std::string>& wrapper = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::string& home() const { return home_; }
    std::string Errors() const;
    // Waits for the program to end; its exit status, or nullopt if it did not end in time.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    std::string dir_, home_, errors_;
};

} // namespace testing_support
