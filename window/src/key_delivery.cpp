// Keys from the window to the game: a press as Form_KeyDown, a release as Form_KeyUp, each while
// KeyPreview is on; a release is held back until the events queued after it are handled.
#include <QTimer>

#include "form_impl.h"
#include "key_codes.h"
#include "window/form.h"

namespace window {

int FormImpl::KeyCodeOf(const QKeyEvent& event)
{
    const int code = VirtualKeyCode(event.key());
    if (code != kOtherKeyCode)
        return code;
    const int latin = latinKeys_.Of(event.nativeScanCode());
    return latin ? VirtualKeyCode(latin) : code;
}

bool FormImpl::KeyPressed(const QKeyEvent& event)
{
    const int keyCode = KeyCodeOf(event);
    const HeldKeys::PressOutcome outcome =
        keys_.Pressed(keyCode, event.nativeScanCode(), event.timestamp(), event.isAutoRepeat());
    if (outcome.released)
        ReleaseForGame(*outcome.released);
    if (outcome.press == HeldKeys::Press::HeldOver)
        return true;
    if (!form_.KeyPreview)
        return false;
    short code = static_cast<short>(keyCode);
    short shift = 0;
    Deliver([&] { form_.Form_KeyDown(code, shift); });
    return code == 0;
}

void FormImpl::KeyReleased(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return;
    if (const std::optional<int> before = keys_.Released(KeyCodeOf(event), event.timestamp()))
        ReleaseForGame(*before);
    // A press that pairs with this release may be queued already: it takes the release back.
    QTimer::singleShot(0, widget_.get(), [this] { FlushRelease(); });
}

void FormImpl::FlushRelease()
{
    if (const std::optional<int> keyCode = keys_.TakeRelease())
        ReleaseForGame(*keyCode);
}

void FormImpl::ReleaseForGame(int keyCode)
{
    if (!form_.KeyPreview)
        return;
    short code = static_cast<short>(keyCode);
    short shift = 0;
    Deliver([&] { form_.Form_KeyUp(code, shift); });
}

void FormImpl::FocusBack()
{
    FlushRelease();
    for (const int keyCode : keys_.ReleaseThoseUp(KeyboardNow()))
        ReleaseForGame(keyCode);
}

void FormImpl::Deactivated()
{
    for (const int keyCode : keys_.ReleaseAll())
        ReleaseForGame(keyCode);
}

} // namespace window
