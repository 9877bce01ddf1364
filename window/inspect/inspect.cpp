#include "window/inspect.h"

#include <QBackingStore>

#include "form_impl.h"

namespace window {

SurfaceImpl& ImplOf(Surface& surface);
FormImpl& ImplOf(Form& form);

QImage Screen(Form& form)
{
    return ImplOf(form).Widget().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Shown(Form& form)
{
    const auto* painted = dynamic_cast<const QImage*>(ImplOf(form).Widget().backingStore()->paintDevice());
    return painted ? painted->convertToFormat(QImage::Format_RGB32) : QImage();
}

QWidget& WindowWidget(Form& form)
{
    return ImplOf(form).Widget();
}

QPushButton& Command1Button(Form& form)
{
    return ImplOf(form).Command1();
}

QImage SurfaceImage(Surface& surface)
{
    return ImplOf(surface).Image().convertToFormat(QImage::Format_RGB32);
}

int TimerPeriod(Form& form)
{
    const QTimer& ticker = ImplOf(form).Ticker();
    return ticker.isActive() ? ticker.interval() : 0;
}

QPoint PanelPosition(Panel& panel)
{
    return ImplOf(panel).Geometry().topLeft();
}

void UseKeyboardLayouts(Form& form, const std::string& layouts)
{
    ImplOf(form).Latin().UseLayouts(layouts);
}

} // namespace window
