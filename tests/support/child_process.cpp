#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {

std::string MakeTempDir(const char* pattern)
{
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    if (!mkdtemp(path.data()))
        throw std::runtime_error("mkdtemp failed");
    return path;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command, const ChildOptions& options)
{
    // Everything the child needs is made before fork: between fork and exec only async-signal-safe calls.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::map<std::string, std::string> environment = options.environment;
    environment.try_emplace("PATH", "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    std::vector<std::string> pairs;
    for (const auto& [name, value] : environment)
        pairs.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& pair : pairs)
        envp.push_back(pair.data());
    envp.push_back(nullptr);
    const int output = open(options.output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (output < 0)
        throw std::runtime_error("cannot open " + options.output);
    const std::string path = environment.at("PATH");

    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0);  // a group of its own, and of whatever it starts
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        if (options.keepOpen >= 0)
            fcntl(options.keepOpen, F_SETFD, 0);
        environ = envp.data();  // execvp looks the program up in the child's own PATH
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(output);
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    setpgid(pid_, pid_);  // as the child does: whichever runs first
    group_ = pid_;
}

namespace {

// Whether a process of this group still runs (one that has ended but is not yet reaped does not).
bool GroupRuns(pid_t group)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid pgrp ...: comm may hold spaces and parentheses, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0, processGroup = 0;
        if (rest >> state >> parent >> processGroup && processGroup == group && state != 'Z' && state != 'X')
            return true;
    }
    return false;
}

// Ended once two looks 20 ms apart find none of it running: a look lists /proc before it reads each process,
// so it misses a child started by one that then ends before the look reads it.
bool WaitForGroup(pid_t group, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (int idleLooks = 0;;) {
        idleLooks = GroupRuns(group) ? 0 : idleLooks + 1;
        if (idleLooks == 2)
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

ChildProcess::~ChildProcess()
{
    Stop(SIGTERM);
    // What it started and left behind, such as the bus a session wrapper starts for a window manager, and
    // whatever that restarts of itself as it goes (KDE's does, after a crash): none of it may outlive this,
    // or it would find the next test's X server on the display number this one's frees.
    if (group_ > 0) {
        // Asked again every half second, so that what starts while the rest ends is asked too; killed after 5 s.
        bool ended = false;
        for (int i = 0; i < 10 && !ended; ++i) {
            kill(-group_, SIGTERM);
            ended = WaitForGroup(group_, std::chrono::milliseconds(500));
        }
        if (!ended) {
            kill(-group_, SIGKILL);
            WaitForGroup(group_, std::chrono::seconds(5));
        }
    }
}

void ChildProcess::Stop(int signal)
{
    if (pid_ <= 0)
        return;
    kill(pid_, signal);
    if (!WaitForExit(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

std::map<std::string, std::string> CurrentEnvironment()
{
    std::map<std::string, std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string pair = *entry;
        if (const auto equals = pair.find('='); equals != std::string::npos)
            environment[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return environment;
}

std::string RunAndRead(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

} // namespace testing_support
