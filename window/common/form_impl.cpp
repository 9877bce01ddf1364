/*
 * Joins the platform's events to the form's handlers and passes a change of ratio on to its
 * surfaces. Ticks and clicks reach the handlers through the busy guard, which keys_ shares. The
 * form made last is the one Current returns, until it is destroyed.
 */
#include "form_impl.h"

#include "backend_check.h"
#include "layout.h"
#include "window/form.h"

namespace window {
namespace {

FormImpl* current = nullptr;

} // namespace

FormImpl::FormImpl(Form& form, const FormDesign& design)
    : form_(form),
      design_(design),
      native_(*this),
      formSurface_(native_, Rect{0, 0, design.clientSize.width, design.clientSize.height}, layout::kPixels, false, RGB(0, 0, 0)),
      titleSurface_(native_, design.title, layout::kPixels, false, RGB(0, 0, 0)),
      card1Surface_(native_, design.card1, layout::kTwipsPerPixel, true, RGB(255, 255, 255)),
      card2Surface_(native_, design.card2, layout::kTwipsPerPixel, true, RGB(255, 255, 255)),
      keys_(form, busy_, RepeatsOf<NativeWindow>())
{
    current = this;
    titleSurface_.Carry(design.command1);
}

FormImpl::~FormImpl()
{
    // A form made since has put itself here, and an older one that goes must not clear it.
    if (current == this)
        current = nullptr;
}

FormImpl* FormImpl::Current()
{
    return current;
}

void FormImpl::Tick()
{
    // A tick that arrives while the interval is 0 is dropped.
    if (form_.Timer1.Interval() > 0)
        busy_.Deliver([this] { form_.Timer1_Timer(); });
}

void FormImpl::Click()
{
    busy_.Deliver([this] { form_.Command1_Click(); });
}

void FormImpl::ScreenChanged(double ratio)
{
    for (SurfaceImpl* surface : {&formSurface_, &titleSurface_, &card1Surface_, &card2Surface_})
        surface->SetRatio(ratio);
}

} // namespace window
