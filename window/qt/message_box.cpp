// The GAME OVER box: modal over the game in front, or waiting behind the program the player is in.
#include "window/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWindow>

#include <optional>

#include "box_placement.h"
#include "form_impl.h"
#include "x_requests.h"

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
    if (form) {
        form->Keys().HoldOver();
        form->WatchBox(&box, [&box] { box.reject(); });
    }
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
    if (form) {
        form->WatchBox(nullptr, nullptr);
        form->Keys().HoldOver();
    }
}

} // namespace window
