/*
 * Joins the controls that game code uses to the backend: drawing and panel calls go to a
 * SurfaceImpl, button and timer calls through FormImpl to the native window. The controls hold
 * references that FormImpl hands out, so it is built before them. Text style and cursor are plain
 * fields on the Surface, gathered afresh at each print, so a change affects later prints only.
 */
#include "window/form.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "form_impl.h"
#include "impl_of.h"
#include "layout.h"

namespace window {

SurfaceImpl& ImplOf(Surface& surface)
{
    return surface.surface_;
}

const SurfaceImpl& ImplOf(const Surface& surface)
{
    return surface.surface_;
}

FormImpl& ImplOf(Form& form)
{
    return *form.impl_;
}

namespace {

// Half away from zero, as the toolkits round a real position to a pixel.
int Round(float value)
{
    return static_cast<int>(std::lround(value));
}

TextStyle StyleOf(const Surface& surface)
{
    return TextStyle{PointF{surface.CurrentX, surface.CurrentY}, surface.FontSize, surface.ForeColor,
                     surface.FontTransparent};
}

} // namespace

Surface::Surface(SurfaceImpl& impl) : surface_(impl)
{
}

void Surface::Print(std::string_view text)
{
    NewLine(surface_.Print(StyleOf(*this), text));
}

void Surface::Print(double number)
{
    NewLine(surface_.Print(StyleOf(*this), PrintedNumber(number)));
}

// Each print ends its line: from CurrentY 10 with a line height of 12, the next text starts at (0,
// 22).
void Surface::NewLine(double lineHeight)
{
    CurrentX = 0;
    CurrentY += static_cast<float>(lineHeight);
}

Panel::Panel(SurfaceImpl& impl) : Surface(impl)
{
}

void Panel::Move(float left, float top)
{
    ImplOf(*this).Move(Point{Round(left), Round(top)});
}

void Panel::SetWidth(float width)
{
    SurfaceImpl& impl = ImplOf(*this);
    // The height is read back from the surface, so width and height can be set in either order.
    impl.Resize(Size{Round(width), impl.Geometry().height()});
}

void Panel::SetHeight(float height)
{
    SurfaceImpl& impl = ImplOf(*this);
    impl.Resize(Size{impl.Geometry().width(), Round(height)});
}

void Panel::SetVisible(bool visible)
{
    ImplOf(*this).SetVisible(visible);
}

bool Panel::Visible() const
{
    return ImplOf(*this).Visible();
}

void Panel::SetBackColor(Colour colour)
{
    ImplOf(*this).SetBackColor(colour);
}

void Panel::Cls()
{
    SurfaceImpl& impl = ImplOf(*this);
    // Setting the colour it already has is what wipes the picture; the cursor fields live here and
    // are reset separately.
    impl.SetBackColor(impl.BackColor());
    CurrentX = 0;
    CurrentY = 0;
}

Button::Button(FormImpl& form, std::string_view caption) : form_(form), caption_(caption)
{
}

void Button::SetCaption(std::string_view caption)
{
    caption_ = caption;
    form_.Native().SetButtonCaption(caption);
}

Timer::Timer(FormImpl& form) : form_(form)
{
}

void Timer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    // The design's period is a floor: with 20, an interval of 1 ticks every 20 ms and 50 stays 50.
    // Zero or less stops the timer, while interval_ keeps the value asked for.
    form_.Native().SetTimerPeriod(milliseconds > 0 ? std::max(milliseconds, form_.Design().tickPeriodMs) : 0);
}

void FormImplDeleter::operator()(FormImpl* impl) const
{
    std::default_delete<FormImpl>()(impl);
}

namespace detail {

// The rest of the Form is not constructed yet when FormImpl receives it, so FormImpl's constructor
// may keep the reference but must not call into the form.
WithFormImpl::WithFormImpl(Form& form, const FormDesign& design)
    : impl_(std::unique_ptr<FormImpl, FormImplDeleter>(std::make_unique<FormImpl>(form, design).release()))
{
}

} // namespace detail

Form::Form(const FormDesign& design)
    : WithFormImpl(*this, design),
      Surface(impl_->FormSurface()),
      title(impl_->TitleSurface()),
      Command1(*impl_, design.command1Caption),
      Timer1(*impl_),
      card1_(impl_->CardSurface(1)),
      card2_(impl_->CardSurface(2))
{
    ForeColor = RGB(255, 255, 255);
    FontSize = layout::kFormPoints;
    title.ForeColor = RGB(255, 255, 255);
    title.FontSize = layout::kTitlePoints;
    title.FontTransparent = true;
    title.AutoRedraw = false;
    card1_.FontSize = layout::kCardPoints;
    card2_.FontSize = layout::kCardPoints;
}

Form::~Form() = default;

void Form::Line(float x1, float y1, float x2, float y2, Colour colour, LineShape shape)
{
    impl_->FormSurface().Line(PointF{x1, y1}, PointF{x2, y2}, colour, shape == LineShape::Box);
}

Panel& Form::card(int index)
{
    // Cards are numbered from 1, as in the constructor's CardSurface calls.
    assert(index == 1 || index == 2);
    return index == 1 ? card1_ : card2_;
}

void Form::Show()
{
    // Loading counts as a handler, so events delivered through the guard meanwhile are dropped. If
    // Show is itself called from a running handler, Form_Load is skipped but the window is still
    // shown.
    impl_->Busy().Deliver([this] { Form_Load(); });
    impl_->Native().Show();
}

Application::Application(int& argc, char** argv) : state_(std::make_unique<State>(argc, argv))
{
}

Application::~Application() = default;

int Application::Exec()
{
    return state_->Exec();
}

} // namespace window
