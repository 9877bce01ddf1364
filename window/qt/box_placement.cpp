/*
 * Places the message box over the game's window and makes it wide enough for its title. Centre is
 * reached through zero-length timers and gives up quietly while the box is hidden or its margins
 * are unusable, leaving the placing to a later call. WidenForTitle works through the box's layout
 * instead of resizing it.
 */
#include "box_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <algorithm>

#include "box_rule.h"

namespace window {

void CentredOnGame::Centre()
{
    QWindow* window = box_.windowHandle();
    if (!window || !box_.isVisible())
        return;
    const QMargins margins = window->frameMargins();
    // Asked while the window manager is still reparenting the box, the toolkit may answer nonsense.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return;
    // The margins are added because both the rule and setFramePosition deal in whole frames: a box
    // of 300 by 150 with margins 1, 30, 1, 1 counts as 302 by 181.
    const QSize frame = box_.size().grownBy(margins);
    const QRect gameFrame = game_.windowHandle()->frameGeometry();
    const Point at = BoxPlace(Rect{gameFrame.x(), gameFrame.y(), gameFrame.width(), gameFrame.height()},
                              Size{frame.width(), frame.height()});
    window->setFramePosition(QPoint(at.x, at.y));
    // Once set, this stays set, and news of the frame no longer moves the box. All-zero margins
    // count as not yet told.
    frameKnown_ = frameKnown_ || !margins.isNull();
}

void WidenForTitle(QMessageBox& box, const QString& title)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    // A font sized in pixels reports -1 points and is left as it is.
    if (titleFont.pointSizeF() > 0 && titleFont.pointSizeF() < kBoxTitleLeastPoints)
        titleFont.setPointSizeF(kBoxTitleLeastPoints);
    const QScreen* screen = box.screen();
    const qreal logicalDpi = screen ? screen->logicalDotsPerInch() : 96;
    // A screen of 144 real dots per inch against 96 logical ones gives 1.5. The result is never
    // below 1, and the cap below counts anything above 2 as 2.
    const qreal density = screen ? std::max(1.0, screen->physicalDotsPerInch() / logicalDpi) : 1.0;
    const QFontMetricsF metrics(titleFont);
    const qreal scale = std::min(density, 2.0);
    const int width = BoxTitleWidth(metrics.horizontalAdvance(title) * scale, metrics.height() * scale);
    // A spacer spanning every column in a row of its own sets a least width for the whole grid.
    // With any other kind of layout the cast gives null and nothing is widened.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());  // owned by the layout
}

} // namespace window
