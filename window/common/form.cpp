#include "window/form.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "backend.h"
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
    NewLine(backend::Print(surface_, StyleOf(*this), text));
}

void Surface::Print(double number)
{
    NewLine(backend::Print(surface_, StyleOf(*this), PrintedNumber(number)));
}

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
    backend::Move(ImplOf(*this), Point{Round(left), Round(top)});
}

void Panel::SetWidth(float width)
{
    SurfaceImpl& impl = ImplOf(*this);
    backend::Resize(impl, Size{Round(width), backend::Geometry(impl).height()});
}

void Panel::SetHeight(float height)
{
    SurfaceImpl& impl = ImplOf(*this);
    backend::Resize(impl, Size{backend::Geometry(impl).width(), Round(height)});
}

void Panel::SetVisible(bool visible)
{
    backend::SetVisible(ImplOf(*this), visible);
}

bool Panel::Visible() const
{
    return backend::Visible(ImplOf(*this));
}

void Panel::SetBackColor(Colour colour)
{
    backend::SetBackColor(ImplOf(*this), colour);
}

void Panel::Cls()
{
    SurfaceImpl& impl = ImplOf(*this);
    backend::SetBackColor(impl, backend::BackColor(impl));
    CurrentX = 0;
    CurrentY = 0;
}

Button::Button(FormImpl& form) : form_(form)
{
}

void Button::SetCaption(std::string_view caption)
{
    caption_ = caption;
    backend::SetButtonCaption(form_, caption);
}

Timer::Timer(FormImpl& form) : form_(form)
{
}

void Timer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    backend::SetTimerPeriod(form_, milliseconds > 0 ? std::max(milliseconds, layout::kShortestPeriodMs) : 0);
}

namespace detail {

WithFormImpl::WithFormImpl(Form& form) : impl_(backend::MakeForm(form))
{
}

} // namespace detail

Form::Form()
    : WithFormImpl(*this),
      Surface(backend::FormSurface(*impl_)),
      title(backend::TitleSurface(*impl_)),
      Command1(*impl_),
      Timer1(*impl_),
      card1_(backend::CardSurface(*impl_, 1)),
      card2_(backend::CardSurface(*impl_, 2))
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
    backend::Line(backend::FormSurface(*impl_), PointF{x1, y1}, PointF{x2, y2}, colour, shape == LineShape::Box);
}

Panel& Form::card(int index)
{
    assert(index == 1 || index == 2);
    return index == 1 ? card1_ : card2_;
}

void Form::Show()
{
    backend::Busy(*impl_).Deliver([this] { Form_Load(); });
    backend::Show(*impl_);
}

} // namespace window
