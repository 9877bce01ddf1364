/*
 * Answers the command line in a message box and returns the exit code, or nullopt when there are
 * no arguments and the program should carry on.
 */
#include "window/start_up.h"

#include <cstring>
#include <string>

#include "text.h"
#include "win32.h"

namespace window {

// A program without a console answers in a message box: its version, its keys, or a bad option.
std::optional<int> StartUp(int argc, char** argv, const ProgramText& text)
{
    const std::wstring caption = L"ぱるけむ2";
    // Each branch returns, so only the first argument is ever looked at: "--version --bad" shows
    // the version and gives 0, while "--bad --version" gives 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            MessageBoxW(nullptr, Wide(std::string("parukemu2 ") + PARUKEMU2_VERSION).c_str(), caption.c_str(), MB_OK);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "/?") == 0) {
            const std::string help = std::string(text.summary) + "\n\nKeys:\n" + std::string(text.keys);
            MessageBoxW(nullptr, Wide(help).c_str(), caption.c_str(), MB_OK);
            return 0;
        }
        const std::string error = std::string("Unknown option '") + argv[i] + "'. Try --help.";
        MessageBoxW(nullptr, Wide(error).c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        return 2;
    }
    return std::nullopt;
}

} // namespace window
