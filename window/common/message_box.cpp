#include "window/message_box.h"

#include "box_rule.h"
#include "form_impl.h"

namespace window {

void ShowMessageBox(std::string_view prompt, MessageBoxButtons, std::string_view title)
{
    FormImpl* form = FormImpl::Current();
    HeldKeys own(RepeatsOf<NativeWindow>());  // without a form
    HeldKeys& held = form ? form->Keys().Keys() : own;
    BoxKeys keys(held);
    // Keys held as the box opens neither close it, nor act after it, however it is closed.
    held.HoldOver();
    if (form)
        form->Native().FlushRepaint();  // the box shows the window as the tick drew it
    Platform::ShowBox(form ? &form->Native() : nullptr, prompt, title, keys);
    held.HoldOver();
}

} // namespace window
