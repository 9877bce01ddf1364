// The Win32 floor to measure the Windows program against: a bare window of the game's size, styles and
// face with a push button, painting a stored bitmap; after a key, a 16 ms multimedia timer posts a tick
// that moves a 25 x 25 panel by a pixel and draws a short text, as one tick of the game does at least.
#include <windows.h>

#include <mmsystem.h>

#include <cwchar>

namespace {

constexpr UINT kTick = WM_APP + 1;
HWND window = nullptr;
HWND panel = nullptr;
HDC image = nullptr;
HFONT small = nullptr;
int y = -25;
UINT timer = 0;

// Runs on the timer's own thread, so it only posts; the window's thread does the moving and
// drawing when kTick reaches Proc.
void CALLBACK Fired(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    PostMessageW(window, kTick, 0, 0);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        // The whole image is given, but BeginPaint's dc is clipped to the invalid part, so a tick
        // repaints little more than the score strip.
        BitBlt(dc, 0, 0, 205, 273, image, 0, 0, SRCCOPY);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_KEYDOWN:
        // A held key repeats WM_KEYDOWN; the nonzero id keeps a second timer from starting.
        if (!timer)
            timer = timeSetEvent(16, 1, Fired, 0, TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
        return 0;
    case kTick: {
        // Runs from -25 to 251 and then starts over: 250 still steps to 251, and 251 goes back to
        // -25.
        y = y > 250 ? -25 : y + 1;
        SetWindowPos(panel, nullptr, 25, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT score{0, 0, 80, 14};
        // The text is drawn with a transparent background, so the old score has to be painted over
        // first.
        FillRect(image, &score, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SelectObject(image, small);
        SetTextColor(image, 0xFFFFFF);
        wchar_t text[16];
        // Division truncates toward zero, so a y of -25 to 49 shows 0 and 251 shows 5.
        const int length = std::swprintf(text, 16, L"SCORE %d", y / 50);
        TextOutW(image, 0, 0, text, length);
        InvalidateRect(hwnd, &score, FALSE);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int main()
{
    // Comes before the first window is made, so that 205 x 273 means physical pixels on a scaled
    // display too.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"floor";
    RegisterClassExW(&windowClass);
    // WS_CLIPCHILDREN keeps the BitBlt of the whole client area from painting over the button and
    // the panel.
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, 205, 273};
    // Grows the client size by caption and borders; left and top turn negative, hence the
    // subtractions below.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    window = CreateWindowExW(0, L"floor", L"floor", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                             frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    image = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, 205, -273, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    SelectObject(image, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const RECT all{0, 0, 205, 273};
    FillRect(image, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const HFONT large = CreateFontW(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                                    L"IPAPGothic");
    small = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"IPAPGothic");
    SelectObject(image, large);
    SetBkMode(image, TRANSPARENT);
    SetTextColor(image, 0x0000FF);
    TextOutW(image, 10, 50, L"ぱるけむ２", 5);
    CreateWindowExW(0, L"BUTTON", L"遊び方", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 144, 200, 57, 25, window, nullptr,
                    instance, nullptr);
    panel = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 25, -25, 25, 25, window, nullptr,
                            instance, nullptr);
    // Shown only once image is filled, because WM_PAINT copies from it.
    ShowWindow(window, SW_SHOW);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
