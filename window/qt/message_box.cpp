// The GAME OVER box on Qt: modal over the game in front, or waiting behind the program the player is in.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWindow>

#include <optional>

#include "box_placement.h"
#include "box_rule.h"
#include "native_window.h"
#include "x_requests.h"

namespace window {
namespace {

// The box's rule on the toolkit's key events. The button passes on what it does not use, so an event may
// come here twice: all this is idempotent.
class KeysInTheBox : public QObject {
public:
    KeysInTheBox(NativeWindow* form, BoxKeys& keys) : form_(form), keys_(keys) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const int code = form_ ? form_->KeyCodeOf(key) : key.key();
        if (event->type() == QEvent::KeyRelease) {
            if (!key.isAutoRepeat())
                keys_.Released(code, key.timestamp());
            return false;
        }
        return keys_.Refuses(code, key.nativeScanCode(), key.timestamp(), key.isAutoRepeat());
    }

private:
    NativeWindow* form_;
    BoxKeys& keys_;
};

} // namespace

void Platform::ShowBox(NativeWindow* form, std::string_view prompt, std::string_view title, BoxKeys& boxKeys)
{
    const QString caption = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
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
    KeysInTheBox keys(form, boxKeys);
    box.installEventFilter(&keys);
    for (QAbstractButton* button : box.buttons())
        button->installEventFilter(&keys);
    if (form)
        form->WatchBox(&box, [&box] { box.reject(); });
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
        form->WatchBox(nullptr, nullptr);
}

} // namespace window
