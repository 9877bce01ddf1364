// The GAME OVER box: Windows' own message box, modal over the game, centred on the game's window and
// wide enough for its title, with the keys held over it kept from closing it.

#include <algorithm>
#include <cmath>

#include "box_rule.h"
#include "native_window.h"
#include "text.h"

namespace window {
namespace {

// Hooks of this thread while the box is open. Windows' box centres itself on the screen, not on its
// owner: it is placed once, when it has laid itself out and before it shows; never again, since the
// player may drag it aside.
class BoxHooks {
public:
    explicit BoxHooks(BoxKeys& keys) : boxKeys_(keys)
    {
        open_ = this;
        laidOut_ = SetWindowsHookExW(WH_CALLWNDPROCRET, LaidOut, nullptr, GetCurrentThreadId());
        keys_ = SetWindowsHookExW(WH_MSGFILTER, Filtered, nullptr, GetCurrentThreadId());
    }
    ~BoxHooks()
    {
        UnhookWindowsHookEx(keys_);
        UnhookWindowsHookEx(laidOut_);
        open_ = nullptr;
    }
    BoxHooks(const BoxHooks&) = delete;
    BoxHooks& operator=(const BoxHooks&) = delete;

private:
    static LRESULT CALLBACK LaidOut(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && message.message == WM_INITDIALOG && open_ && !open_->placed_) {
            open_->placed_ = true;
            open_->Place(message.hwnd);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // The box's rule (box_rule.h) on the messages its own loop takes.
    static LRESULT CALLBACK Filtered(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == MSGF_DIALOGBOX && open_) {
            const MSG& message = *reinterpret_cast<const MSG*>(lParam);
            BoxKeys& keys = open_->boxKeys_;
            const auto key = static_cast<int>(message.wParam);
            if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
                const bool repeat = (message.lParam & (1 << 30)) != 0;
                if (keys.Refuses(key, static_cast<unsigned>((message.lParam >> 16) & 0x1FF), message.time, repeat))
                    return TRUE;
            } else if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
                keys.Released(key, message.time);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Over the middle of the game's window, frame to frame; as wide as its title needs.
    void Place(HWND box)
    {
        RECT boxFrame{}, gameFrame{};
        GetWindowRect(box, &boxFrame);
        const HWND owner = GetWindow(box, GW_OWNER);
        if (!owner || !GetWindowRect(owner, &gameFrame))
            return;
        int width = boxFrame.right - boxFrame.left;
        const int height = boxFrame.bottom - boxFrame.top;
        const int needed = TitleWidth(box);
        const bool widen = needed > width;
        width = std::max(width, needed);
        const Point at = BoxPlace(Rect{gameFrame.left, gameFrame.top, gameFrame.right - gameFrame.left,
                                       gameFrame.bottom - gameFrame.top},
                                  Size{width, height});
        SetWindowPos(box, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (widen)
            CentreContents(box);
    }

    // The caption in a title bar's font, bold and no smaller than the big desktops' title bars' (where Wine
    // runs, a window manager of the desktop draws the bar).
    static int TitleWidth(HWND box)
    {
        const UINT dpi = GetDpiForWindow(box);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
            return 0;
        LOGFONTW face = metrics.lfCaptionFont;
        face.lfWeight = FW_BOLD;
        face.lfHeight = -std::max<LONG>(std::abs(face.lfHeight),
                                        std::lround(kBoxTitleLeastPoints * static_cast<int>(dpi) / 72));
        std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(GetWindowTextW(box, caption.data(), static_cast<int>(caption.size()))));
        const HFONT font = CreateFontIndirectW(&face);
        const HDC dc = GetDC(box);
        const HGDIOBJ previous = SelectObject(dc, font);
        SIZE text{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        TEXTMETRICW line{};
        GetTextMetricsW(dc, &line);
        SelectObject(dc, previous);
        ReleaseDC(box, dc);
        DeleteObject(font);
        return BoxTitleWidth(text.cx, line.tmHeight);
    }

    // The text and the button across the middle of the box, made wider.
    static void CentreContents(HWND box)
    {
        RECT client{};
        GetClientRect(box, &client);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT at{};
            GetWindowRect(child, &at);
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&at), 2);
            SetWindowPos(child, nullptr, (client.right - (at.right - at.left)) / 2, at.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

        }
    }

    static inline BoxHooks* open_ = nullptr;
    BoxKeys& boxKeys_;
    HHOOK laidOut_;
    HHOOK keys_;
    bool placed_ = false;
};

} // namespace

void Platform::ShowBox(NativeWindow* form, std::string_view prompt, std::string_view title, BoxKeys& keys)
{
    const BoxHooks hooks(keys);
    MessageBoxW(form ? form->Window() : nullptr, Wide(prompt).c_str(), Wide(title).c_str(), MB_OK);
}

} // namespace window
