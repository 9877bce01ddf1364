/*
 * Runs the game's top-level window on behalf of FormImpl. FormProc finds the NativeWindow in the
 * window's user data and passes the message to HandleMessage; Handle turns it into calls on the
 * core for keys, ticks, clicks and scale changes. Painting goes the other way: changed areas
 * gather in dirty_, FlushRepaint reports them to Windows once the message is handled, and the
 * WM_PAINT that follows draws the core's surfaces. TimerFired alone runs on another thread, and
 * reaches the game only by posting a message.
 */
#include "native_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "form_impl.h"
#include "layout.h"
#include "text.h"

namespace window {
namespace {

constexpr wchar_t kClassName[] = L"parukemu2";
// Creation and FrameSize must use the same style, or the client area comes out at the wrong size.
// WS_CLIPCHILDREN keeps Paint from drawing over the button.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;  // fixed: no sizing, no min/max
constexpr UINT kTick = WM_APP + 1;
constexpr int kCommand1Id = 1;
constexpr int kIconId = 1;  // in the program's resources

// Messages that come before WM_NCCREATE, or after the destructor has cleared the user data, find
// no form and get Windows' default answer. Attach sets window_ early so that the handle check
// passes while CreateWindowExW is still running.
LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window is the form's from its first message on, before CreateWindowExW returns it.
    if (message == WM_NCCREATE) {
        auto* created = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        created->Attach(window);
    }
    auto* form = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form && form->Window() == window ? form->HandleMessage(message, wParam, lParam)
                                            : DefWindowProcW(window, message, wParam, lParam);
}

// Does not return null: a failed creation ends the process, so the constructor uses the handle
// unchecked. The size passed here is provisional, the logical client size taken as a frame; Show
// sets the real one.
HWND CreateFormWindow(NativeWindow* form, const FormDesign& design)
{
    // The class is registered on the first call only; a later form in the same process reuses it.
    static const ATOM registered = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = FormProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                                            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass);
    }();
    (void)registered;
    const HWND window = CreateWindowExW(0, kClassName, Wide(design.caption).c_str(), kStyle, CW_USEDEFAULT,
                                        CW_USEDEFAULT, design.clientSize.width, design.clientSize.height, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), form);
    if (!window) {
        // Nothing could be shown: the player hears so, and the program ends with a failure.
        const DWORD error = GetLastError();
        const std::wstring text = L"ゲームのウィンドウを開けませんでした（エラー " + std::to_wstring(error) +
                                  L"）。\nThe game's window could not be opened (error " + std::to_wstring(error) + L").";
        MessageBoxW(nullptr, text.c_str(), Wide(PARUKEMU2_NAME).c_str(), MB_OK | MB_ICONERROR);
        std::exit(1);
    }
    // An input method would take Z and X in kana mode before the game saw them: the game reads keys only.
    ImmAssociateContextEx(window, nullptr, 0);
    return window;
}

double ScaleOf(HWND window)
{
    // 96 dpi is scale 1, so 144 dpi gives 1.5.
    return GetDpiForWindow(window) / 96.0;
}

int DeviceLength(double logical, double scale)
{
    // Halves round away from zero: 205 at scale 1.5 is 307.5 and gives 308.
    return static_cast<int>(std::lround(logical * scale));
}

// Whether the keyboard holds the key at this place (a scan code, 0x100 for an extended key) down now.
bool KeyboardHolds(unsigned scanCode)
{
    // MapVirtualKeyW wants the extended mark as an 0xE0 prefix: 0x148 becomes 0xE048.
    const UINT code = (scanCode & 0x100) ? 0xE000 | (scanCode & 0xFF) : scanCode;
    const UINT virtualKey = MapVirtualKeyW(code, MAPVK_VSC_TO_VK_EX);
    // A place that maps to no virtual key cannot be asked about and counts as held. The top bit of
    // the key state means down at this moment.
    return virtualKey == 0 || (GetAsyncKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0;
}

} // namespace

NativeWindow::NativeWindow(FormImpl& core) : core_(core)
{
    // Messages sent during creation already reach HandleMessage, while scale_ is still 1 and
    // button_ null.
    window_ = CreateFormWindow(this, core.Design());
    scale_ = ScaleOf(window_);
    // Created hidden and one pixel in size, until PlaceButton gives it a place.
    button_ = CreateWindowExW(0, L"BUTTON", Wide(core.Design().command1Caption).c_str(), WS_CHILD | BS_PUSHBUTTON, 0, 0, 1, 1,
                              window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCommand1Id)),
                              GetModuleHandleW(nullptr), nullptr);
    ScaleButtonFont();
}

NativeWindow::~NativeWindow()
{
    // The timer goes first, since its callback uses this object and its window.
    SetTimerPeriod(0);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);  // the window's last messages are not ours to answer
    // With the user data cleared, the WM_DESTROY sent from here posts no quit message. The button
    // goes with its parent, and only then is its font deleted.
    DestroyWindow(window_);
    if (buttonFont_)
        DeleteObject(buttonFont_);
}

SIZE NativeWindow::FrameSize() const
{
    const Size client = core_.Design().clientSize;
    RECT frame{0, 0, DeviceLength(client.width, scale_), DeviceLength(client.height, scale_)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, GetDpiForWindow(window_));
    // The adjusted rectangle grows outwards from the client area, so its left and top are usually
    // negative and the size is the difference.
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void NativeWindow::Show()
{
    const SIZE frame = FrameSize();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // A window larger than the work area keeps its top-left on it, where the title bar can be dragged.
    const int x = std::max(area.left, area.left + (area.right - area.left - frame.cx) / 2);
    // In a work area from 0 to 1040, a frame 400 high goes to 320; one 1100 high would go to -30
    // and is held at 0.
    const int y = std::max(area.top, area.top + (area.bottom - area.top - frame.cy) / 2);
    SetWindowPos(window_, nullptr, x, y, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    FlushRepaint();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetFocus(window_);
}

void NativeWindow::FlushRepaint()
{
    if (dirty_.isEmpty())
        return;
    const RECT area{dirty_.left(), dirty_.top(), dirty_.left() + dirty_.width(), dirty_.top() + dirty_.height()};
    InvalidateRect(window_, &area, FALSE);
    dirty_ = {};
}

void NativeWindow::PlaceButton(const Rect& logical, bool visible)
{
    const Rect device = DeviceRect(logical, scale_);
    SetWindowPos(button_, nullptr, device.left(), device.top(), device.width(), device.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // SW_SHOWNA shows the button without activating it.
    ShowWindow(button_, visible ? SW_SHOWNA : SW_HIDE);
}

void NativeWindow::ScaleButtonFont()
{
    if (buttonFont_)
        DeleteObject(buttonFont_);
    buttonFont_ = CreateGameFont(DeviceLength(PixelSize(layout::kCommand1Points), scale_), false);
    // WM_SETFONT does not hand the font over: this object keeps it and deletes it at the next
    // scale change or in the destructor.
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), TRUE);
}

void NativeWindow::SetButtonCaption(std::string_view caption)
{
    SetWindowTextW(button_, Wide(caption).c_str());
}

void NativeWindow::SetTimerPeriod(int milliseconds)
{
    if (timer_)
        timeKillEvent(timer_);  // synchronous: no callback runs after it
    timer_ = 0;
    // A tick may still wait in the queue after the timer is killed. Posted under generation 4,
    // say, it no longer matches once this makes it 5, and Handle drops it.
    ++generation_;
    period_ = milliseconds;
    if (milliseconds > 0)
        timer_ = timeSetEvent(static_cast<UINT>(milliseconds), 1, TimerFired, reinterpret_cast<DWORD_PTR>(this),
                              TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
}

void CALLBACK NativeWindow::TimerFired(UINT, UINT, DWORD_PTR self, DWORD_PTR, DWORD_PTR)
{
    auto* form = reinterpret_cast<NativeWindow*>(self);
    // Runs on the timer's thread. While one tick is unhandled the exchange returns true and
    // nothing more is posted, so ticks missed in a stall are lost, not saved up.
    if (!form->tickPosted_.exchange(true))
        PostMessageW(form->window_, kTick, form->generation_.load(), 0);
}

// Bits 16 to 24 of lParam are the scan code with the extended mark on top: 0x01480001 gives 0x148.
// Bit 30 is also set on every key-up, so only a key-down may count as a repeat.
void NativeWindow::Key(bool down, WPARAM wParam, LPARAM lParam)
{
    const auto time = testKeyTime_.value_or(static_cast<unsigned long>(GetMessageTime()));
    // Bit 30 is the key's state before the message: a key-down of a key already down is a repeat.
    const KeyReport report{static_cast<int>(wParam), static_cast<unsigned>((lParam >> 16) & 0x1FF), time,
                           down && (lParam & (1 << 30)) != 0};
    if (down) {
        core_.Keys().Pressed(report);
        return;
    }
    core_.Keys().Released(report);
}

void NativeWindow::ScaleChanged(double scale, const RECT* suggested)
{
    // Set first: the button's font and FrameSize below are worked out from it. Of the suggested
    // rectangle only the corner is taken; the size comes from the design.
    scale_ = scale;
    core_.ScreenChanged(scale);
    ScaleButtonFont();
    const SIZE frame = FrameSize();
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, FALSE);
}

void NativeWindow::DrawSurfaces(HDC target) const
{
    for (const SurfaceImpl* surface : core_.PaintOrder())
        if (surface->Visible())
            surface->Picture().Present(target, surface->DeviceGeometry());
}

void NativeWindow::Paint()
{
    PAINTSTRUCT paint;
    const HDC target = BeginPaint(window_, &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Drawn off screen, then shown at once.
        const HDC buffer = CreateCompatibleDC(target);
        // Only as large as the area to repaint, not the whole window.
        const HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
        const HGDIOBJ previous = SelectObject(buffer, bitmap);
        // Surfaces draw at client coordinates; with area.left at 40, client column 45 lands in
        // column 5 of the bitmap.
        SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
        DrawSurfaces(buffer);
        // BitBlt reads its source in logical coordinates too, so the shift must be undone before
        // the copy.
        SetViewportOrgEx(buffer, 0, 0, nullptr);
        BitBlt(target, area.left, area.top, width, height, buffer, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(buffer, previous);
        DeleteObject(bitmap);
        DeleteDC(buffer);
    }
    EndPaint(window_, &paint);
}

LRESULT NativeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Handle(message, wParam, lParam);
    FlushRepaint();
    return result;
}

LRESULT NativeWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // every pixel is painted
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Alt+F4 closes, as everywhere; Alt and F10 alone are keys of the game, and open no menu that would
        // take the next keys of play.
        if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (1 << 29)))
            break;
        Key(true, wParam, lParam);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        Key(false, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits itself, so they are masked off. lParam is 0 when Alt or
        // F10 came alone; Alt with a character still passes on to the default handling.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0)
            return 0;
        break;
    case kTick:
        // Cleared even for a tick that is then dropped, or the timer could never post again;
        // cleared before Tick, so that the next one can queue while it runs.
        tickPosted_ = false;
        if (wParam == generation_ && period_ > 0)
            core_.Tick();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kCommand1Id && HIWORD(wParam) == BN_CLICKED) {
            core_.Click();
            SetFocus(window_);  // the keys stay the game's
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            core_.Keys().Deactivated();
        else
            core_.Keys().FocusBack(keyboardHolds_ ? keyboardHolds_ : KeyboardHolds);
        // The default handling still has to run: it gives the activated window the keyboard focus.
        break;
    case WM_DPICHANGED:
        // The high word is the new dpi: 120 gives 1.25.
        ScaleChanged(HIWORD(wParam) / 96.0, reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);  // closed by the player: the program ends, writing nothing
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace window
