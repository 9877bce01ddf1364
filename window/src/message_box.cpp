// The GAME OVER box: modal over the game in front, or waiting behind the program the player is in.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>
#include <QtMath>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "form_impl.h"
#include "x_events.h"
#include "window/values.h"

namespace window {
namespace {

// Presses of a key held since before the box opened do not close it, nor do repeats: a Return held at
// the end of a game would close the box before the score could be read.
class KeysInTheBox : public QObject {
public:
    explicit KeysInTheBox(FormImpl* form) : form_(form) {}

protected:
    // The button passes on what it does not use, so an event may come here twice: all this is idempotent.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const int code = form_ ? form_->KeyCodeOf(key) : key.key();
        // A release stays pending, as in the game's window: the press that pairs with it may come after
        // the box has closed. The game gets no key-up while the box is open.
        if (event->type() == QEvent::KeyRelease) {
            if (!key.isAutoRepeat())
                keys().Released(code, key.timestamp());
            return false;
        }
        return keys().Pressed(code, key.nativeScanCode(), key.timestamp(), key.isAutoRepeat()).press !=
               HeldKeys::Press::Fresh;
    }

private:
    HeldKeys& keys() { return form_ ? form_->Keys() : own_; }

    FormImpl* form_;
    HeldKeys own_;  // without a form
};

// Over the middle of the game's window, frame to frame. The toolkit places the box once, guessing its
// frame and before its layout has settled; the box is centred again whenever its size or its frame, as the
// window manager tells it, changes. Not when it moves: the player may drag it aside.
class CentredOnGame : public QObject {
public:
    CentredOnGame(QWidget& box, const QWidget& game)
        : box_(box), game_(game), framed_(box, [this] { Later(); })
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            Later();
        return false;
    }

private:
    void Later()
    {
        QTimer::singleShot(0, this, [this] { Centre(); });
    }

    void Centre()
    {
        QWindow* window = box_.windowHandle();
        if (!window || !box_.isVisible())
            return;
        const QMargins margins = window->frameMargins();
        // Asked while the window manager is still reparenting the box, the toolkit may answer nonsense.
        if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
            return;
        const QSize frame = box_.size().grownBy(margins);
        const QRect gameFrame = game_.windowHandle()->frameGeometry();
        window->setFramePosition(gameFrame.center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2));
    }

    QWidget& box_;
    const QWidget& game_;
    FrameExtentsWatch framed_;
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
void WidenForTitle(QMessageBox& box, const QString& title)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0 && titleFont.pointSizeF() < 11)
        titleFont.setPointSizeF(11);
    const QScreen* screen = box.screen();
    const qreal logicalDpi = screen ? screen->logicalDotsPerInch() : 96;
    const qreal density = screen ? std::max(1.0, screen->physicalDotsPerInch() / logicalDpi) : 1.0;
    const QFontMetricsF metrics(titleFont);
    const qreal button = 1.75 * metrics.height();  // a title bar's button with its spacing, about
    const int width = qCeil((metrics.horizontalAdvance(title) + 4 * button) * std::min(density, 2.0));
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());  // owned by the layout
}

} // namespace

void ShowMessageBox(std::string_view prompt, MessageBoxButtons, std::string_view title)
{
    const QString caption = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    FormImpl* form = FormImpl::Current();
    // The game's window is the box's parent: the box opens over it, on its desktop, and a window manager
    // minimises and restores the two together.
    QMessageBox box(QMessageBox::NoIcon, caption, QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())),
                    QMessageBox::Ok, form ? &form->Widget() : nullptr);
    WidenForTitle(box, caption);
    std::optional<CentredOnGame> centred;
    std::optional<MinimisedTogether> together;
    if (form) {
        centred.emplace(box, form->Widget());
        together.emplace(box, form->Widget());
    }
    KeysInTheBox keys(form);
    box.installEventFilter(&keys);
    for (QAbstractButton* button : box.buttons())
        button->installEventFilter(&keys);
    // Keys held as the box opens neither close it, nor act after it, however it is closed.
    if (form)
        form->Keys().HoldOver();
    if (form && !form->Widget().isActiveWindow()) {
        // A program that is not in front cannot take the keyboard from the one that is: the box waits
        // unfocusable (the toolkit activates a modal window as it shows it, so this one is not modal;
        // nothing reaches the game meanwhile all the same) and the game's window asks for attention.
        // The player's return to the game's window brings the box to the front.
        box.setAttribute(Qt::WA_ShowWithoutActivating);
        box.setWindowModality(Qt::NonModal);  // a message box is modal from birth
        box.winId();
        box.windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        // Nor does it offer to take the focus: a window manager's switcher (Alt+Tab) would pick the box,
        // which refuses, instead of the game's window, which brings the box.
        OfferNoFocusTaking(*box.windowHandle());
        QApplication::alert(&form->Widget());
        QEventLoop waiting;
        QObject::connect(&box, &QDialog::finished, &waiting, &QEventLoop::quit);
        form->SetWaitingBox(&box);
        box.show();
        waiting.exec();
        form->SetWaitingBox(nullptr);
    } else {
        box.exec();
    }
    if (form)
        form->Keys().HoldOver();
}

void FormImpl::Activated()
{
    if (!waitingBox_)
        return;
    waitingBox_->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    waitingBox_->raise();
    waitingBox_->activateWindow();
}

} // namespace window
