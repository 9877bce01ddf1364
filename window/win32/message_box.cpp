// The GAME OVER box: Windows' own message box, modal over the game, centred on the game's window and
// wide enough for its title, with the keys held over it kept from closing it.
#include "window/message_box.h"

#include <algorithm>

#include "form_impl.h"
#include "text.h"

namespace window {
namespace {

// Hooks of this thread while the box is open. Windows' box centres itself on the screen, not on its
// owner: it is placed once, when it has laid itself out and before it shows; never again, since the
// player may drag it aside.
class BoxHooks {
public:
    explicit BoxHooks(FormImpl* form) : form_(form)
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
        const bool widen = needed > width;
        width = std::max(width, needed);
        const int x = (gameFrame.left + gameFrame.right) / 2 - (width - 1) / 2;
        const int y = (gameFrame.top + gameFrame.bottom) / 2 - (height - 1) / 2;
        SetWindowPos(box, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (widen)
            CentreContents(box);
    }

    // The caption in a title bar's font, bold and no smaller than the 11 points of the big desktops' title
    // bars (where Wine runs, a window manager of the desktop draws the bar), with room for the frame's icon
    // and three buttons.
    static int TitleWidth(HWND box)
    {
        const UINT dpi = GetDpiForWindow(box);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
            return 0;
        LOGFONTW face = metrics.lfCaptionFont;
        face.lfWeight = FW_BOLD;
        face.lfHeight = -std::max<LONG>(std::abs(face.lfHeight), MulDiv(11, static_cast<int>(dpi), 72));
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
        const int button = line.tmHeight * 7 / 4;  // a title bar's button with its spacing, about
        return text.cx + 4 * button;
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
    FormImpl* form_;
    HHOOK laidOut_;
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
