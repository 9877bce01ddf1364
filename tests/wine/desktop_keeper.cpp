// Holds a Wine prefix's desktop open for a whole test session, as Windows' desktop always is: Wine starts a
// desktop for the first program that makes a window and closes it a second or two after the last one has
// gone, so without it every test paid for a desktop starting and some met one closing. Says "ready" on its
// output once it holds the desktop; runs until Wine's server ends it.
#include <windows.h>

#include <cstdio>

int main()
{
    // A message-only window: the process counts as the desktop's user and shows nothing on the screen.
    if (!CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
        std::printf("no window: error %lu\n", GetLastError());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
