// What the Win32 backend asks of Windows: the window's styles and size at the screen's density, the timer.

#include <gtest/gtest.h>

#include <cstdlib>

#include "form_impl.h"
#include "impl_of.h"
#include "recording_form.h"

namespace {

using testing_support::RecordingForm;

TEST(Win32Window, ACaptionAndACloseButtonOnlyAtItsFixedSize)
{
    RecordingForm form;
    form.Show();
    const HWND window = window::ImplOf(form).Window();
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    const UINT dpi = GetDpiForWindow(window);
    if (const char* asked = std::getenv("PARUKEMU2_WINE_DPI"))  // the entry's density, set in its Wine prefix
        EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(asked)));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, MulDiv(205, static_cast<int>(dpi), 96)) << dpi << " dpi";
    EXPECT_EQ(client.bottom, MulDiv(273, static_cast<int>(dpi), 96)) << dpi << " dpi";
}

} // namespace
