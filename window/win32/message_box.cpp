// The GAME OVER box: Windows' own message box, modal over the game, centred on the game's window and
// wide enough for its title, with the keys held over it kept from closing it.
#include "window/message_box.h"

#include <algorithm>

#include "form_impl.h"
#include "text.h"

namespace window {
namespace {

// Hooks of this thread while the box is open. Windows' box centres itself on the screen, not on its
// owner: it is moved once, as it first activates; never again, since the player may drag it aside.
class BoxHooks {
public:
    explicit BoxHooks(FormImpl* form) : form_(form)
    {
        open_ = this;
        activation_ = SetWindowsHookExW(WH_CBT, Activated, nullptr, GetCurrentThreadId());
        keys_ = SetWindowsHookExW(WH_MSGFILTER, Filtered, nullptr, GetCurrentThreadId());
    }
    ~BoxHooks()
    {
        UnhookWindowsHookEx(keys_);
        UnhookWindowsHookEx(activation_);
        open_ = nullptr;
    }
    BoxHooks(const BoxHooks&) = delete;
    BoxHooks& operator=(const BoxHooks&) = delete;

private:
    static LRESULT CALLBACK Activated(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_ACTIVATE && open_ && !open_->placed_) {
            open_->placed_ = true;
            open_->Place(reinterpret_cast<HWND>(wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // A press of a key held since before the box opened does not close it, nor does a repeat: a Return
    // held at the end of a game would close the box before the score could be read.
    static LRESULT CALLBACK Filtered(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == MSGF_DIALOGBOX && open_ && open_->form_) {
            const MSG& message = *reinterpret_cast<const MSG*>(lParam);
            HeldKeys& keys = open_->form_->Keys();
            const auto key = static_cast<int>(message.wParam);
            if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
                const bool repeat = (message.lParam & (1 << 30)) != 0;
                if (keys.Pressed(key, static_cast<unsigned>((message.lParam >> 16) & 0x1FF), message.time, repeat)
                        .press != HeldKeys::Press::Fresh)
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
        if (needed > width) {
            Widen(box, needed - width);
            width = needed;
        }
        const int x = (gameFrame.left + gameFrame.right) / 2 - (width - 1) / 2;
        const int y = (gameFrame.top + gameFrame.bottom) / 2 - (height - 1) / 2;
        SetWindowPos(box, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The caption in the title bar's font, with room for the close button and the frame on both sides.
    static int TitleWidth(HWND box)
    {
        const UINT dpi = GetDpiForWindow(box);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
            return 0;
        std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(GetWindowTextW(box, caption.data(), static_cast<int>(caption.size()))));
        const HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
        const HDC dc = GetDC(box);
        const HGDIOBJ previous = SelectObject(dc, font);
        SIZE text{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        SelectObject(dc, previous);
        ReleaseDC(box, dc);
        DeleteObject(font);
        const int buttons = 2 * GetSystemMetricsForDpi(SM_CXSIZE, dpi);
        const int frame = 2 * (GetSystemMetricsForDpi(SM_CXFIXEDFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi));
        return text.cx + buttons + frame + 16;
    }

    // Wider by so many pixels, its text and button moved to keep the middle.
    static void Widen(HWND box, int more)
    {
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT at{};
            GetWindowRect(child, &at);
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&at), 2);
            SetWindowPos(child, nullptr, at.left + more / 2, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    static inline BoxHooks* open_ = nullptr;
    FormImpl* form_;
    HHOOK activation_;
    HHOOK keys_;
    bool placed_ = false;
};

} // namespace

void ShowMessageBox(std::string_view prompt, MessageBoxButtons, std::string_view title)
{
    FormImpl* form = FormImpl::Current();
    // Keys held as the box opens neither close it, nor act after it, however it is closed.
    if (form) {
        form->Keys().HoldOver();
        form->FlushRepaint();  // the box shows the window as the tick drew it
    }
    {
        const BoxHooks hooks(form);
        MessageBoxW(form ? form->Window() : nullptr, Wide(prompt).c_str(), Wide(title).c_str(), MB_OK);
    }
    if (form)
        form->Keys().HoldOver();
}

} // namespace window
