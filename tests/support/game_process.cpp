#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

std::string MakeTempDir(const char* pattern)
{
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    if (!mkdtemp(path.data()))
        throw std::runtime_error("mkdtemp failed");
    return path;
}

GameProcess::GameProcess(const std::string& program, const std::map<std::string, std::string>& environment,
                         const std::vector<std::string>& wrapper)
{
    namespace fs = std::filesystem;
    dir_ = MakeTempDir("parukemu2-run-XXXXXX");
    home_ = dir_ + "/home";
    errors_ = dir_ + "/stderr";
    const std::string runtime = dir_ + "/runtime";
    fs::create_directory(home_);
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);

    pid_ = fork();
    if (pid_ == 0) {
        const int err = open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        for (const auto& [name, value] : environment)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
        std::vector<std::string> command = wrapper;
        const char* other = std::getenv("PARUKEMU2_TEST_PROGRAM");
        command.emplace_back(other && *other ? other : program);
        std::vector<char*> argv;
        for (std::string& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    if (pid_ > 0 && !WaitForExit(std::chrono::milliseconds(0))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string GameProcess::Errors() const
{
    std::ifstream in(errors_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds limit)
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

} // namespace testing_support
