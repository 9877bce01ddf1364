#pragma once
// Programs the tests start: one way to start, wait for and end a child, and to read a command's output.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A new directory under the temporary directory; the pattern ends in XXXXXX.
std::string MakeTempDir(const char* pattern);

struct ChildOptions {
    // The child's whole environment: nothing of the test's own leaks into it. PATH is added if missing.
    std::map<std::string, std::string> environment;
    std::string output = "/dev/null";  // its standard output and standard error, appended
    int keepOpen = -1;                 // a descriptor the child keeps, such as Xvfb's -displayfd
};

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& command, const ChildOptions& options);
    // Ends the child (SIGTERM) if it still runs, and waits for it; then ends what it left running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the child to end; its exit status (128 + the signal that ended it), or nullopt in time.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    void Stop(int signal);

private:
    pid_t pid_ = -1;
    pid_t group_ = -1;
};

// The test's own environment, for a child that should see what the test sees.
std::map<std::string, std::string> CurrentEnvironment();

// Runs a shell command; its standard output.
std::string RunAndRead(const std::string& command);

} // namespace testing_support
