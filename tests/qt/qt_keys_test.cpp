// The toolkit's keys as virtual-key codes, under every keyboard layout.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <vector>

#include <window/inspect_qt.h>

#include "recording_form.h"

namespace {

using testing_support::RecordingForm;

void Send(RecordingForm& form, QEvent::Type type, int key, quint32 scanCode = 0)
{
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0);
    QCoreApplication::sendEvent(&window::WindowWidget(form), &event);
}

TEST(QtKeys, VirtualKeyCodes)
{
    RecordingForm form;
    form.Show();
    for (const int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Z, Qt::Key_Space, Qt::Key_Return, Qt::Key_Exclam})
        Send(form, QEvent::KeyPress, key);
    EXPECT_EQ(form.downs, (std::vector<short>{37, 39, 90, 32, 13, 255}));
}

// Under any layout a letter key gives its Latin capital: the layout's own where it writes Latin, else
// the first Latin layout's letter on that physical key, else the US letter there. Scan codes are XKB
// keycodes: 52 is the key left of X's, where US has Z.
TEST(QtKeys, LetterKeysOfEveryLayout)
{
    struct Case {
        const char* name;
        const char* layouts;
        int key;
        quint32 scanCode;
        short code;
    };
    for (const Case& c : {
             Case{"RussianZKey", "ru", 0x42F, 52, 90},              // Я
             Case{"RussianXKey", "ru", 0x427, 53, 88},              // Ч
             Case{"RussianWithUsFirst", "us,ru", 0x42F, 52, 90},
             Case{"GermanBeforeRussian", "de,ru", 0x41D, 29, 90},   // Н, on German's Z
             Case{"GermanYBeforeRussian", "de,ru", 0x42F, 52, 89},  // Я, on German's Y
             Case{"GreekXKey", "gr", 0x3A7, 53, 88},                // Χ
             Case{"AzertyZ", "fr", Qt::Key_Z, 25, 90},              // the layout's letter wins
             Case{"AzertyW", "fr", Qt::Key_W, 52, 87},
             Case{"NoLatinLetterAnywhere", "ru", 0x425, 34, 255},  // Х, on US's [
             Case{"ArrowsKeepTheirCode", "ru", Qt::Key_Left, 113, 37},
         }) {
        SCOPED_TRACE(c.name);
        RecordingForm form;
        window::UseKeyboardLayouts(form, c.layouts);
        form.Show();
        Send(form, QEvent::KeyPress, c.key, c.scanCode);
        Send(form, QEvent::KeyRelease, c.key, c.scanCode);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.downs, std::vector<short>{c.code});
        EXPECT_EQ(form.ups, std::vector<short>{c.code});
    }
}

} // namespace
