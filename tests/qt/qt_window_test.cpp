// What the Qt backend asks of the toolkit for the window and the box: flags, icon, and whose focus the
// GAME OVER box takes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <window/inspect_qt.h>
#include <game/screens.h>

#include "recording_form.h"

namespace {

using testing_support::RecordingForm;

TEST(QtWindow, AsksForACaptionAndACloseButtonOnly)
{
    RecordingForm form;
    form.Show();
    QWidget& widget = window::WindowWidget(form);
    EXPECT_EQ(widget.minimumSize(), QSize(205, 273));
    EXPECT_EQ(widget.maximumSize(), QSize(205, 273));
    const Qt::WindowFlags flags = widget.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(widget.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

// The box takes the keyboard only from the game itself: from another program it opens behind the work.
TEST(QtWindow, TheGameOverBoxTakesTheFocusOnlyFromTheGame)
{
    for (const bool gameInFront : {true, false}) {
        SCOPED_TRACE(gameInFront ? "game in front" : "another window in front");
        RecordingForm form;
        form.Show();
        QWidget other;
        other.show();
        QApplication::setActiveWindow(gameInFront ? &window::WindowWidget(form) : &other);
        for (int spins = 0; spins < 100 && window::WindowWidget(form).isActiveWindow() != gameInFront; ++spins)
            window::RunEventsFor(std::chrono::milliseconds(10));
        ASSERT_EQ(window::WindowWidget(form).isActiveWindow(), gameInFront);

        bool withoutActivating = !gameInFront;
        QTimer::singleShot(50, [&] {
            QMessageBox* box = window::ShownMessageBox();
            ASSERT_NE(box, nullptr);
            withoutActivating = box->testAttribute(Qt::WA_ShowWithoutActivating);
            box->accept();
        });
        window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, game::kGameOverTitle);
        EXPECT_EQ(withoutActivating, !gameInFront);
    }
}

} // namespace
