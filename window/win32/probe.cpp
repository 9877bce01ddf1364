/*
 * Drives and inspects a live window from its own thread: input goes in as window messages, and
 * state comes back from the window handles or as a copy of pixels. Keys are given the message and
 * LPARAM that Windows would deliver, and sends are synchronous, so the handler has run when the
 * call returns. An open box is looked up afresh among the thread's windows at each use. Timers
 * share one map between starting, stopping and the callback, which any message loop on the thread
 * can trigger.
 */
#include "probe.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "form_impl.h"
#include "text.h"

namespace window {
namespace {

using Clock = std::chrono::steady_clock;

// Alt and F10 are system keys: Windows delivers them as WM_SYSKEYDOWN and WM_SYSKEYUP, Alt with its
// context bit set.
bool SystemKey(const KeyStroke& key)
{
    return key.keyCode == VK_MENU || key.keyCode == VK_F10;
}

LPARAM KeyParameter(const KeyStroke& key)
{
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key.keyCode), MAPVK_VK_TO_VSC);
    // Bits 0 to 15 hold the repeat count, 1, and bits 16 to 23 the scan code: scan code 0x44 gives
    // 0x00440001 on a press and 0xC0440001 on a release.
    LPARAM parameter = 1 | static_cast<LPARAM>(scan & 0xFF) << 16;
    if (key.keyCode == VK_MENU)
        parameter |= static_cast<LPARAM>(1) << 29;
    // Bit 30 says the key was already down, which holds for a release and for a repeat; bit 31
    // marks the release.
    if (key.kind == KeyStroke::Kind::Release)
        parameter |= static_cast<LPARAM>(1) << 30 | static_cast<LPARAM>(1) << 31;
    else if (key.autoRepeat)
        parameter |= static_cast<LPARAM>(1) << 30;
    return parameter;
}

UINT KeyMessage(const KeyStroke& key)
{
    if (SystemKey(key))
        return key.kind == KeyStroke::Kind::Press ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    return key.kind == KeyStroke::Kind::Press ? WM_KEYDOWN : WM_KEYUP;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the window class of system dialogs, message boxes among them.
    if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE ends the enumeration, so the first match is kept.
        return FALSE;
    }
    return TRUE;
}

HWND OpenBox()
{
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

std::string TextOf(HWND window)
{
    // The extra character is room for the terminator; the resize then cuts the string to what was
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// Timers of the thread, dispatched by whatever loop runs, a box's too; repeating or not.
std::map<UINT_PTR, std::pair<std::function<void()>, bool>>& Timers()
{
    static std::map<UINT_PTR, std::pair<std::function<void()>, bool>> timers;
    return timers;
}

void CALLBACK TimerDue(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = Timers().find(id);
    // KillTimer leaves a WM_TIMER already queued in place, so a stopped timer can still arrive
    // here.
    if (found == Timers().end())
        return;
    // Copied, because the entry may be erased below, or by the action itself if it stops its
    // timer.
    std::function<void()> action = found->second.first;
    // A single-shot timer goes before its action runs: an action that opens a box would otherwise
    // see it fire again in the box's loop.
    if (!found->second.second) {  // once
        KillTimer(nullptr, id);
        Timers().erase(found);
    }
    action();
}

// A 32-bit DIB's pixels as the seam's image: BGRA in memory is 0xAARRGGBB as a number, alpha dropped.
Image ImageOf(const std::uint32_t* bits, int width, int height, double scale)
{
    // GDI batches its drawing, so it must be flushed before the bits are read directly.
    GdiFlush();
    Image image{width, height, scale, std::vector<std::uint32_t>(bits, bits + static_cast<std::size_t>(width) * height)};
    for (std::uint32_t& pixel : image.pixels)
        pixel &= 0xFFFFFFU;
    return image;
}

} // namespace

Image Probe::Screen(NativeWindow& window)
{
    const HWND form = window.window_, button = window.button_;
    RECT client{};
    GetClientRect(form, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    // A negative height puts the top row first in memory; at 32 bits a pixel the rows have no
    // padding.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    window.DrawSurfaces(dc);
    if (IsWindowVisible(button)) {
        RECT at{};
        GetWindowRect(button, &at);
        // Maps both corners of the rectangle from screen to client coordinates.
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&at), 2);
        // The button prints from its own origin, so the DC's origin is moved to the button's
        // corner for the call.
        SetViewportOrgEx(dc, at.left, at.top, nullptr);
        SendMessageW(button, WM_PRINT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    // The pixels are copied out here because the bits go with the bitmap.
    Image image = ImageOf(static_cast<const std::uint32_t*>(bits), client.right, client.bottom, window.scale_);
    // A bitmap can't be deleted while selected into a DC.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}

Image Probe::Pixels(const Painter& painter)
{
    return ImageOf(painter.image_.bits, painter.image_.width, painter.image_.height, painter.scale_);
}

// Windows draws at the density of the prefix's display; there is nothing to choose.
void Probe::UseHeadlessPlatform(const HeadlessScreen&)
{
}

int Probe::TimerPeriod(const NativeWindow& window)
{
    return window.period_;
}

std::string Probe::Caption(const NativeWindow& window)
{
    return TextOf(window.window_);
}

bool Probe::Shown(const NativeWindow& window)
{
    return IsWindowVisible(window.window_) != FALSE;
}

Size Probe::ClientSize(const NativeWindow& window)
{
    RECT client{};
    GetClientRect(window.window_, &client);
    // Device pixels back to logical ones: 500 at a scale of 1.25 is 400.
    return {static_cast<int>(std::lround(client.right / window.scale_)),
            static_cast<int>(std::lround(client.bottom / window.scale_))};
}

bool Probe::Resizable(const NativeWindow& window)
{
    return (GetWindowLongW(window.window_, GWL_STYLE) & WS_THICKFRAME) != 0;
}

bool Probe::ButtonShown(const NativeWindow& window)
{
    // IsWindowVisible checks the parents too, so a hidden window hides its button.
    return IsWindowVisible(window.button_) != FALSE;
}

void Probe::ClickButton(NativeWindow& window)
{
    // Returns after the click is handled; if the handler opens a modal box, that is once the box
    // has closed.
    SendMessageW(window.button_, BM_CLICK, 0, 0);
}

void Probe::SendKey(NativeWindow& window, const KeyStroke& key)
{
    window.KeysOfTheTest();
    // Set only for the length of the send, so later keys don't inherit this timestamp.
    window.testKeyTime_ = key.timestamp;
    SendMessageW(window.window_, KeyMessage(key), static_cast<WPARAM>(key.keyCode), KeyParameter(key));
    window.testKeyTime_.reset();
}

void Probe::Deactivate(NativeWindow& window)
{
    window.KeysOfTheTest();
    SendMessageW(window.window_, WM_ACTIVATE, WA_INACTIVE, 0);
}

std::optional<BoxText> Probe::ShownBox()
{
    const HWND box = OpenBox();
    if (!box)
        return std::nullopt;
    return BoxText{TextOf(box), TextOf(GetDlgItem(box, 0xFFFF))};
}

void Probe::SendKeyToBox(const KeyStroke& key)
{
    const HWND box = OpenBox();
    if (!box)
        return;
    if (FormImpl* form = FormImpl::Current())
        form->Native().KeysOfTheTest();
    const HWND focus = GetFocus();
    // As the box's own loop takes a message: its filters first, then the dialog's keys.
    MSG message{focus ? focus : box, KeyMessage(key), static_cast<WPARAM>(key.keyCode), KeyParameter(key),
                static_cast<DWORD>(key.timestamp.value_or(0)), {}};
    // IsDialogMessageW dispatches what it accepts, so only a message refused by both is dispatched
    // here.
    if (!CallMsgFilterW(&message, MSGF_DIALOGBOX) && !IsDialogMessageW(box, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Probe::CloseBox(BoxClose how)
{
    const HWND box = OpenBox();
    if (!box)
        return;
    if (how == BoxClose::OkClicked)
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    else
        SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Probe::RunPendingEvents()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message is dropped, and the messages after it still run.
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Probe::RunEventsFor(std::chrono::milliseconds time)
{
    const Clock::time_point end = Clock::now() + time;
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // Wakes for new messages or at the deadline. Less than a millisecond left truncates to 0,
        // which would make the loop spin, hence the minimum of 1.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::max<long long>(1, left)), QS_ALLINPUT);
        RunPendingEvents();
    }
}

std::uintptr_t Probe::StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating)
{
    // Without a window, SetTimer picks the id itself. The callback needs a message loop on this
    // thread, so it can't run before the entry is stored.
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(std::max<long long>(1, time.count())), TimerDue);
    Timers()[id] = {std::move(action), repeating};
    return id;
}

void Probe::StopTimer(std::uintptr_t id)
{
    KillTimer(nullptr, id);
    Timers().erase(id);
}

} // namespace window
