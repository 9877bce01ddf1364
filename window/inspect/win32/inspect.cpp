/*
 * Reads and drives the window through Win32 messages and GDI. Keys and clicks are sent straight to
 * window procedures, so they are handled before the send returns, while timers and posted messages
 * wait for a loop to dispatch them. Screen redraws the client area into a memory bitmap. The box
 * is found anew among the thread's windows at each call, so these functions must run on the thread
 * that opened it. After and Every share one table of actions, which TimerDue looks up by timer id.
 */
#include "window/inspect.h"

#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include "form_impl.h"
#include "impl_of.h"
#include "text.h"

namespace window {
namespace {

using Clock = std::chrono::steady_clock;

// Builds the lParam of a key message: repeat count 1 in the low word, scan code in bits 16 to 23,
// bit 30 for a key that was already down, bit 31 for a release. With scan code 0x1C, the low 32
// bits are 0x001C0001 for a press, 0x401C0001 for a repeat and 0xC01C0001 for a release.
LPARAM KeyParameter(const KeyStroke& key)
{
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key.keyCode), MAPVK_VK_TO_VSC);
    LPARAM parameter = 1 | static_cast<LPARAM>(scan & 0xFF) << 16;
    if (key.kind == KeyStroke::Kind::Release)
        parameter |= static_cast<LPARAM>(1) << 30 | static_cast<LPARAM>(1) << 31;
    else if (key.autoRepeat)
        parameter |= static_cast<LPARAM>(1) << 30;
    return parameter;
}

UINT KeyMessage(const KeyStroke& key)
{
    return key.kind == KeyStroke::Kind::Press ? WM_KEYDOWN : WM_KEYUP;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the window class the system gives its dialogs, message boxes included.
    if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        // FALSE ends the enumeration, so the first visible match is kept.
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
    // One more than the length, for the terminating null. The length may be reported too high, so
    // the text is then cut to the count actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

Image FromBits(const std::vector<std::uint32_t>& pixels, Size size, double ratio)
{
    return Image{size.width, size.height, ratio, pixels};
}

// Timers of the thread, dispatched by whatever loop runs, a box's too.
std::map<UINT_PTR, std::pair<std::function<void()>, bool>>& Timers()
{
    // Built at first use and shared by After, Every and TimerDue.
    static std::map<UINT_PTR, std::pair<std::function<void()>, bool>> timers;
    return timers;
}

void CALLBACK TimerDue(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = Timers().find(id);
    // A WM_TIMER already queued can arrive after its timer was killed; without an entry it is
    // ignored.
    if (found == Timers().end())
        return;
    // Copied out, because erasing the entry, here or from within the action, would destroy the
    // function while it runs.
    std::function<void()> action = found->second.first;
    // A single timer is removed before its action runs: should the action open a box, whose loop
    // dispatches timers too, it can't fire a second time.
    if (!found->second.second) {  // once
        KillTimer(nullptr, id);
        Timers().erase(found);
    }
    action();
}

} // namespace

void UseHeadlessPlatform()
{
}

Image Screen(Form& form)
{
    FormImpl& impl = ImplOf(form);
    RECT client{};
    GetClientRect(impl.Window(), &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    // A negative height makes the bitmap top-down, so its first row in memory is the top one, as
    // Image expects.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    impl.DrawSurfaces(dc);
    // The button is a window of its own and is printed separately, over the surfaces.
    if (IsWindowVisible(impl.Command1())) {
        RECT at{};
        GetWindowRect(impl.Command1(), &at);
        // Turns both corners from screen to client coordinates.
        MapWindowPoints(nullptr, impl.Window(), reinterpret_cast<POINT*>(&at), 2);
        // WM_PRINT draws from the origin, so the origin is moved to the button's corner, then put
        // back.
        SetViewportOrgEx(dc, at.left, at.top, nullptr);
        SendMessageW(impl.Command1(), WM_PRINT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    // GDI may batch its drawing; the bits must not be read before the batch is carried out.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // At 32 bits a pixel the rows have no padding, so the picture is one run of width times height
    // values. It is copied because DeleteObject frees the bits.
    std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(client.right) * client.bottom);
    for (std::uint32_t& pixel : pixels)
        pixel &= 0xFFFFFFU;
    // A bitmap can't be deleted properly while selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return FromBits(pixels, Size{client.right, client.bottom}, impl.Scale());
}

Image SurfaceImage(Surface& surface)
{
    const SurfaceImpl& impl = ImplOf(surface);
    return FromBits(impl.Pixels(), impl.DeviceSize(), impl.Scale());
}

int TimerPeriod(Form& form)
{
    return ImplOf(form).TimerPeriod();
}

Point PanelPosition(Panel& panel)
{
    return ImplOf(panel).Geometry().topLeft();
}

std::string WindowCaption(Form& form)
{
    return TextOf(ImplOf(form).Window());
}

bool WindowShown(Form& form)
{
    return IsWindowVisible(ImplOf(form).Window()) != FALSE;
}

Size ClientSize(Form& form)
{
    RECT client{};
    GetClientRect(ImplOf(form).Window(), &client);
    const double scale = ImplOf(form).Scale();
    // Device pixels to logical ones: 450 at scale 1.5 gives 300. Rounding absorbs what the
    // division leaves over.
    return {static_cast<int>(std::lround(client.right / scale)), static_cast<int>(std::lround(client.bottom / scale))};
}

bool Resizable(Form& form)
{
    return (GetWindowLongW(ImplOf(form).Window(), GWL_STYLE) & WS_THICKFRAME) != 0;
}

bool Command1Shown(Form& form)
{
    return IsWindowVisible(ImplOf(form).Command1()) != FALSE;
}

void ClickCommand1(Form& form)
{
    SendMessageW(ImplOf(form).Command1(), BM_CLICK, 0, 0);
}

// Keys a test sends are held as far as the keyboard can tell: it knows nothing of them.
void KeysOfTheTest(FormImpl& impl)
{
    // Stays in place after the call, so later events also see the keys as held.
    impl.keyboardHolds = [](unsigned) { return true; };
}

void SendKeys(Form& form, const std::vector<KeyStroke>& keys)
{
    FormImpl& impl = ImplOf(form);
    KeysOfTheTest(impl);
    for (const KeyStroke& key : keys) {
        // SendMessageW carries no time, so the key's own is passed beside the message and cleared
        // once all keys are sent, before pending events run.
        impl.testKeyTime = key.timestamp;
        SendMessageW(impl.Window(), KeyMessage(key), static_cast<WPARAM>(key.keyCode), KeyParameter(key));
    }
    impl.testKeyTime.reset();
    RunPendingEvents();
}

void Deactivate(Form& form)
{
    KeysOfTheTest(ImplOf(form));
    SendMessageW(ImplOf(form).Window(), WM_ACTIVATE, WA_INACTIVE, 0);
}

std::optional<BoxText> ShownBox()
{
    const HWND box = OpenBox();
    if (!box)
        return std::nullopt;
    return BoxText{TextOf(box), TextOf(GetDlgItem(box, 0xFFFF))};
}

void SendKeyToBox(const KeyStroke& key)
{
    const HWND box = OpenBox();
    if (!box)
        return;
    if (FormImpl* form = FormImpl::Current())
        KeysOfTheTest(*form);
    const HWND focus = GetFocus();
    // As the box's own loop takes a message: its filters first, then the dialog's keys.
    MSG message{focus ? focus : box, KeyMessage(key), static_cast<WPARAM>(key.keyCode), KeyParameter(key),
                static_cast<DWORD>(key.timestamp), {}};
    // The first to take the message ends its way. IsDialogMessageW dispatches what it handles, so
    // dispatching again would deliver the key twice.
    if (!CallMsgFilterW(&message, MSGF_DIALOGBOX) && !IsDialogMessageW(box, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void CloseBox(BoxClose how)
{
    const HWND box = OpenBox();
    if (!box)
        return;
    // Either a click on OK or the system menu's close command, which takes the same path as the
    // title bar's close button.
    if (how == BoxClose::OkClicked)
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    else
        SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void RunPendingEvents()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Taken from the queue and dropped, so a quit request does not end the loop.
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void RunEventsFor(std::chrono::milliseconds time)
{
    const Clock::time_point end = Clock::now() + time;
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // Sleeps until input arrives or the time left has passed. A remainder below a millisecond
        // truncates to 0, and the minimum of 1 keeps the loop from spinning through it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::max<long long>(1, left)), QS_ALLINPUT);
        RunPendingEvents();
    }
}

void After(std::chrono::milliseconds time, std::function<void()> action)
{
    // With no window, the system picks the id and returns it. The action can be stored afterwards,
    // since TimerDue runs only when this thread dispatches messages.
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(time.count()), TimerDue);
    Timers()[id] = {std::move(action), false};
}

struct Every::Timer {
    UINT_PTR id;
};

// A period below 1 ms is raised to 1. The entry is marked as repeating, so TimerDue leaves it in
// the table.
Every::Every(std::chrono::milliseconds period, std::function<void()> action)
    : timer_(std::make_unique<Timer>(Timer{SetTimer(nullptr, 0, static_cast<UINT>(std::max<long long>(1, period.count())),
                                                    TimerDue)}))
{
    Timers()[timer_->id] = {std::move(action), true};
}

Every::~Every()
{
    KillTimer(nullptr, timer_->id);
    // Removing the entry also silences a tick that was queued before the timer was killed.
    Timers().erase(timer_->id);
}

} // namespace window
