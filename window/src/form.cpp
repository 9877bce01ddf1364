/*
 * Turns the game's drawing, panel, button and timer calls into operations on the Qt-backed
 * FormImpl and its surfaces. Print takes position, font size and colour from the surface's public
 * fields at the moment of the call, then moves the position down by the line height it gets back.
 * Form owns the FormImpl while its parts keep references into it, so none of them may be used
 * after it is gone. Show runs Form_Load before the window appears.
 */
#include "window/form.h"

#include <algorithm>
#include <cassert>

#include "form_impl.h"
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

Surface::Surface(SurfaceImpl& impl) : surface_(impl)
{
}

namespace {

TextStyle StyleOf(const Surface& surface)
{
    return TextStyle{QPointF(surface.CurrentX, surface.CurrentY), surface.FontSize, ToQColor(surface.ForeColor),
                     surface.FontTransparent};
}

} // namespace

void Surface::Print(std::string_view text)
{
    NewLine(surface_.Print(StyleOf(*this), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
}

void Surface::Print(double number)
{
    NewLine(surface_.Print(StyleOf(*this), QString::fromStdString(PrintedNumber(number))));
}

void Surface::NewLine(double lineHeight)
{
    // The height comes back in the surface's own unit, so a card's twips are added here without
    // conversion.
    CurrentX = 0;
    CurrentY += static_cast<float>(lineHeight);
}

Panel::Panel(SurfaceImpl& impl) : Surface(impl)
{
}

void Panel::Move(float left, float top)
{
    // Fractions go to the nearest whole pixel: 10.4 gives 10, 10.6 gives 11.
    ImplOf(*this).Move(QPoint(qRound(left), qRound(top)));
}

void Panel::SetWidth(float width)
{
    SurfaceImpl& impl = ImplOf(*this);
    impl.Resize(QSize(qRound(width), impl.Geometry().height()));
}

void Panel::SetHeight(float height)
{
    SurfaceImpl& impl = ImplOf(*this);
    impl.Resize(QSize(impl.Geometry().width(), qRound(height)));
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
    ImplOf(*this).SetBackColor(ToQColor(colour));
}

void Panel::Cls()
{
    SurfaceImpl& impl = ImplOf(*this);
    impl.SetBackColor(impl.BackColor());
    CurrentX = 0;
    CurrentY = 0;
}

Button::Button(FormImpl& form) : form_(form)
{
}

void Button::SetCaption(std::string_view caption)
{
    caption_ = caption;
    form_.Command1().setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

Timer::Timer(FormImpl& form) : form_(form)
{
}

void Timer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    // interval_ keeps the requested figure, while the ticker gets no period below
    // kShortestPeriodMs; zero or less stops it.
    if (milliseconds > 0)
        form_.Ticker().start(std::max(milliseconds, layout::kShortestPeriodMs));
    else
        form_.Ticker().stop();
}

Form::Form() : Form(std::make_unique<FormImpl>(*this))
{
}

// The base is built first, from the parameter, before the move empties it. The members after impl_
// read impl_, so it must be declared ahead of them in the class.
Form::Form(std::unique_ptr<FormImpl> impl)
    : Surface(impl->FormSurface()),
      impl_(std::move(impl)),
      title(impl_->TitleSurface()),
      Command1(*impl_),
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
    impl_->FormSurface().Line(QPointF(x1, y1), QPointF(x2, y2), ToQColor(colour), shape == LineShape::Box);
}

Panel& Form::card(int index)
{
    assert(index == 1 || index == 2);
    return index == 1 ? card1_ : card2_;
}

void Form::Show()
{
    // Going through Deliver marks the form busy, so clicks or ticks that arrive while Form_Load
    // runs are dropped.
    impl_->Deliver([this] { Form_Load(); });
    FormWidget& widget = impl_->Widget();
    widget.Centre();
    widget.show();
    widget.setFocus();
}

} // namespace window
