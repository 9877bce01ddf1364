/*
 * Lays out a scratch directory, puts together the child's environment and command line, and starts
 * it through ChildProcess. The directories are made first because the child is handed their paths.
 * Errors reads the file the child appends to, which lasts as long as this object.
 */
#include "game_process.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

GameProcess::GameProcess(const std::string& program, const std::map<std::string, std::string>& environment,
                         const std::vector<std::string>& wrapper, const std::vector<std::string>& arguments)
{
    namespace fs = std::filesystem;
    dir_ = MakeTempDir("parukemu2-run-XXXXXX");
    home_ = dir_ + "/home";
    errors_ = dir_ + "/stderr";
    const std::string runtime = dir_ + "/runtime";
    fs::create_directory(home_);
    fs::create_directory(runtime);
    // The XDG base directory rules want the runtime directory open to its owner alone.
    fs::permissions(runtime, fs::perms::owner_all);

    ChildOptions options;
    options.output = errors_;
    options.environment = {{"HOME", home_}, {"XDG_RUNTIME_DIR", runtime}, {"LANG", "C.UTF-8"}};
    for (const auto& [name, value] : environment)
        if (value.empty())
            options.environment.erase(name);
        else
            options.environment[name] = value;
    std::vector<std::string> command;
    // A command that runs another build, such as the Windows one under Wine: its words before the program.
    if (const char* outer = std::getenv("PARUKEMU2_TEST_WRAPPER"); outer && *outer) {
        // Split at blanks only: quotes are not understood, so no word can hold a space.
        std::istringstream words(outer);
        for (std::string word; words >> word;)
            command.push_back(word);
    }
    // Outermost command first: outer "a b", wrapper {"c"} and program "d" run as "a b c d".
    command.insert(command.end(), wrapper.begin(), wrapper.end());
    const char* other = std::getenv("PARUKEMU2_TEST_PROGRAM");
    command.emplace_back(other && *other ? other : program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    child_.emplace(command, options);
}

GameProcess::~GameProcess()
{
    // Reaped before its directory goes; the error code keeps a failed removal from throwing here.
    child_->Stop(SIGKILL);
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

} // namespace testing_support
