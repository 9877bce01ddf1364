#pragma once
// What the public classes (form.cpp) need of a backend: plain functions over the backend's own FormImpl and
// SurfaceImpl, so the tick pays no virtual call. backend_calls.cpp makes them of the classes' members, built
// into the one backend there is.

#include <memory>
#include <string_view>

#include "busy_guard.h"
#include "window/geometry.h"
#include "window/values.h"

namespace window {

class Form;
class FormImpl;
class SurfaceImpl;
struct FormImplDeleter;

// How one Print writes its text: where, in the surface's own unit, at what size and in what colour.
struct TextStyle {
    PointF at;
    double points = 0;
    Colour colour = 0;
    bool transparent = false;
};

namespace backend {

// The window and its children as laid out at start-up, not yet shown.
std::unique_ptr<FormImpl, FormImplDeleter> MakeForm(Form& form);
BusyGuard& Busy(FormImpl& form);
// Centres the window on its screen and shows it; Form_Load has run.
void Show(FormImpl& form);

SurfaceImpl& FormSurface(FormImpl& form);
SurfaceImpl& TitleSurface(FormImpl& form);
SurfaceImpl& CardSurface(FormImpl& form, int index);  // index 1 or 2

void SetButtonCaption(FormImpl& form, std::string_view caption);
// A period in milliseconds starts the timer afresh; 0 stops it at once.
void SetTimerPeriod(FormImpl& form, int milliseconds);

// Returns the height of one line of the font, in the surface's own unit.
double Print(SurfaceImpl& surface, const TextStyle& style, std::string_view text);
// A one-pixel segment, or a box with both corners included: border in the colour, inside black.
void Line(SurfaceImpl& surface, PointF from, PointF to, Colour colour, bool box);
// Takes the colour and fills the whole image with it.
void SetBackColor(SurfaceImpl& surface, Colour colour);
Colour BackColor(const SurfaceImpl& surface);
void Move(SurfaceImpl& surface, Point topLeft);
void Resize(SurfaceImpl& surface, Size size);
Rect Geometry(const SurfaceImpl& surface);
void SetVisible(SurfaceImpl& surface, bool visible);
bool Visible(const SurfaceImpl& surface);

} // namespace backend
} // namespace window
