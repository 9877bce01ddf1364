#pragma once
// Reaches behind the game-facing classes, for tests and tools that look at pixels and widgets.

#include <QImage>
#include <QWidget>

#include "form_impl.h"
#include "window/form.h"

namespace window {

SurfaceImpl& ImplOf(Surface& surface);
FormImpl& ImplOf(Form& form);

// What the screen shows of the window's client area, panels and button included.
inline QImage Screen(Form& form)
{
    return ImplOf(form).widget_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QWidget& WindowWidget(Form& form)
{
    return *ImplOf(form).widget_;
}

} // namespace window
