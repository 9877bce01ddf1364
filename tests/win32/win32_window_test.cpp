// What the Win32 backend asks of Windows: the window's styles and size at the screen's density, Alt and
// F10 kept from the menu, the box's modality.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include <window/inspect.h>
#include <game/screens.h>

#include "form_impl.h"
#include "impl_of.h"
#include "recording_form.h"

namespace {

using testing_support::RecordingForm;

TEST(Win32Window, ACaptionAndACloseButtonOnlyAtItsFixedSize)
{
    RecordingForm form;
    form.Show();
    const HWND window = window::ImplOf(form).Native().Window();
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    const UINT dpi = GetDpiForWindow(window);
    if (const char* asked = std::getenv("PARUKEMU2_WINE_DPI")) {  // the entry's density, set in its Wine prefix
        EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(asked)));
    }
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, MulDiv(205, static_cast<int>(dpi), 96)) << dpi << " dpi";
    EXPECT_EQ(client.bottom, MulDiv(273, static_cast<int>(dpi), 96)) << dpi << " dpi";
}

} // namespace

namespace {

// Alt and F10 alone would put Windows' window into menu mode, where the next keys of play go to a menu
// the game does not have: here they are keys of the game, and the keys after them reach it too.
TEST(Win32Window, AltAndF10OpenNoMenuThatTakesTheNextKeys)
{
    RecordingForm form;
    form.Show();
    // The seam sends Alt and F10 as Windows does: WM_SYSKEYDOWN and WM_SYSKEYUP.
    window::SendKeys(form, {window::KeyDown(VK_MENU), window::KeyUp(VK_MENU), window::KeyDown(VK_F10),
                            window::KeyUp(VK_F10), window::KeyDown(37), window::KeyUp(37)});
    EXPECT_EQ(form.downs, (std::vector<short>{VK_MENU, VK_F10, 37}));
}

// Modal as the game requires: while the box is open the game's window takes no input at all.
TEST(Win32Window, TheBoxDisablesTheGamesWindowWhileItIsOpen)
{
    RecordingForm form;
    form.Show();
    const HWND window = window::ImplOf(form).Native().Window();
    bool enabledWhileOpen = true;
    window::After(std::chrono::milliseconds(100), [&] {
        enabledWhileOpen = IsWindowEnabled(window) != FALSE;
        window::CloseBox(window::BoxClose::OkClicked);
    });
    window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, game::kGameOverTitle);
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(window)) << "enabled again once closed";
}

} // namespace
