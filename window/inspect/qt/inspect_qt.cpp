/*
 * Gives tests the Qt objects behind the form, reached through Native(), and converts plain images
 * to Qt's.
 */
#include "window/inspect_qt.h"

#include <QBackingStore>
#include <QMessageBox>

#include "form_impl.h"
#include "game_font.h"
#include "impl_of.h"

namespace window {

QImage ToQImage(const Image& image)
{
    QImage converted(image.width, image.height, QImage::Format_RGB32);
    // The plain pixels have no alpha; the top byte makes each one opaque.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            converted.setPixel(x, y, 0xFF000000U | image.pixel(x, y));
    converted.setDevicePixelRatio(image.ratio);
    return converted;
}

QImage Shown(Form& form)
{
    const auto* painted = dynamic_cast<const QImage*>(ImplOf(form).Native().Widget().backingStore()->paintDevice());
    // A paint device that is no QImage, or none at all, casts to null and yields a null image,
    // which callers must check for.
    return painted ? painted->convertToFormat(QImage::Format_RGB32) : QImage();
}

QWidget& WindowWidget(Form& form)
{
    return ImplOf(form).Native().Widget();
}

QPushButton& Command1Button(Form& form)
{
    return ImplOf(form).Native().Command1();
}

QFont GameFace(double points, bool bold)
{
    return GameFont(points, bold);
}

void UseKeyboardLayouts(Form& form, const std::string& layouts)
{
    ImplOf(form).Native().Latin().UseLayouts(layouts);
}

} // namespace window
