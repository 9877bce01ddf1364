#pragma once
// Reaches behind the game-facing classes, for tests and tools that look at pixels and widgets.

#include <QImage>
#include <QBackingStore>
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

// What the window last put on the screen, painted piece by piece as the game drew: unlike Screen,
// this keeps whatever an update missed.
inline QImage Shown(Form& form)
{
    const auto* painted = dynamic_cast<const QImage*>(ImplOf(form).widget_->backingStore()->paintDevice());
    return painted ? painted->convertToFormat(QImage::Format_RGB32) : QImage();
}

// A panel's top-left corner in Form1's pixels.
inline QPoint PanelPosition(Panel& panel)
{
    return ImplOf(panel).Geometry().topLeft();
}

// Keys read as under a keymap of these layouts ("de,ru"), in place of the display's.
inline void UseKeyboardLayouts(Form& form, const std::string& layouts)
{
    ImplOf(form).latinKeys_.UseLayouts(layouts);
}

inline QWidget& WindowWidget(Form& form)
{
    return *ImplOf(form).widget_;
}

} // namespace window
