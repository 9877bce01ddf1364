#pragma once
// Where the GAME OVER box stands: over its game, minimised with it, wide enough for its title.

#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "frame_extents.h"

namespace window {

// Over the middle of the game's window, frame to frame. The toolkit places the box once, guessing its
// frame and before its layout has settled; the box is centred again when it first shows, whenever its size
// changes as its layout settles, and once the window manager first tells its frame. Never after that: the
// player may have dragged it aside, and a window manager may tell the frame again (Xfce's does at every
// change of focus), or show it again after minimising.
class CentredOnGame : public QObject {
public:
    CentredOnGame(QWidget& box, const QWidget& game)
        : box_(box), game_(game), framed_(box, [this] {
              if (!frameKnown_)
                  Later();
          })
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            Later();
        } else if (event->type() == QEvent::Resize) {
            Later();
        }
        return false;
    }

private:
    void Later()
    {
        QTimer::singleShot(0, this, [this] { Centre(); });
    }

    void Centre();

    QWidget& box_;
    const QWidget& game_;
    FrameExtentsWatch framed_;
    bool shown_ = false;
    bool frameKnown_ = false;
};

// The box and its game are minimised and restored together. A window manager may minimise one alone
// (KDE's does when a program asks it to): the game would stay in sight, answering nothing, with its box out
// of sight, or come back without its box.
class MinimisedTogether : public QObject {
public:
    MinimisedTogether(QWidget& box, QWidget& game) : box_(box), game_(game)
    {
        box.installEventFilter(this);
        game.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange)
            return false;
        QWidget& changed = watched == &box_ ? box_ : game_;
        QWidget& other = watched == &box_ ? game_ : box_;
        if (changed.isMinimized() && !other.isMinimized())
            other.showMinimized();
        else if (!changed.isMinimized() && other.isMinimized())
            other.showNormal();
        return false;
    }

private:
    QWidget& box_;
    QWidget& game_;
};

// As wide as the title needs in a window manager's title bar, with room for the frame's icon and three
// buttons. The desktop's title font where the toolkit knows it, at no less than the 11 points of the big
// desktops' title bars, and at the screen's real density where that is higher than the toolkit's: a
// window manager may size its fonts by either.
void WidenForTitle(QMessageBox& box, const QString& title);

} // namespace window
