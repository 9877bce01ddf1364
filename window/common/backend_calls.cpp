// The calls of backend.h, made on the backend's own FormImpl and SurfaceImpl: compiled once into each
// backend's library, where "form_impl.h" and "surface_impl.h" are that backend's. A backend's classes
// answer to these names.
#include "backend.h"

#include "form_impl.h"
#include "surface_impl.h"
#include "window/form.h"

namespace window {

void FormImplDeleter::operator()(FormImpl* impl) const
{
    std::default_delete<FormImpl>()(impl);
}

namespace backend {

std::unique_ptr<FormImpl, FormImplDeleter> MakeForm(Form& form)
{
    return std::unique_ptr<FormImpl, FormImplDeleter>(new FormImpl(form));
}

BusyGuard& Busy(FormImpl& form)
{
    return form.Busy();
}

void Show(FormImpl& form)
{
    form.Show();
}

SurfaceImpl& FormSurface(FormImpl& form)
{
    return form.FormSurface();
}

SurfaceImpl& TitleSurface(FormImpl& form)
{
    return form.TitleSurface();
}

SurfaceImpl& CardSurface(FormImpl& form, int index)
{
    return form.CardSurface(index);
}

void SetButtonCaption(FormImpl& form, std::string_view caption)
{
    form.SetButtonCaption(caption);
}

void SetTimerPeriod(FormImpl& form, int milliseconds)
{
    form.SetTimerPeriod(milliseconds);
}

double Print(SurfaceImpl& surface, const TextStyle& style, std::string_view text)
{
    return surface.Print(style, text);
}

void Line(SurfaceImpl& surface, PointF from, PointF to, Colour colour, bool box)
{
    surface.Line(from, to, colour, box);
}

void SetBackColor(SurfaceImpl& surface, Colour colour)
{
    surface.SetBackColor(colour);
}

Colour BackColor(const SurfaceImpl& surface)
{
    return surface.BackColor();
}

void Move(SurfaceImpl& surface, Point topLeft)
{
    surface.Move(topLeft);
}

void Resize(SurfaceImpl& surface, Size size)
{
    surface.Resize(size);
}

Rect Geometry(const SurfaceImpl& surface)
{
    return surface.Geometry();
}

void SetVisible(SurfaceImpl& surface, bool visible)
{
    surface.SetVisible(visible);
}

bool Visible(const SurfaceImpl& surface)
{
    return surface.Visible();
}

} // namespace backend
} // namespace window
