#pragma once
// The one way behind the window's curtain, for tests, the picture renderer and the benchmarks: what the
// screen shows, the images and places of the surfaces, and the widgets the game cannot see.

#include <string>

#include <QFont>
#include <QImage>
#include <QPoint>

#include <window/form.h>

class QPushButton;
class QWidget;

namespace window {

// What the window shows of its client area, panels and button, drawn afresh.
QImage Screen(Form& form);

// What the window last put on the screen, painted piece by piece as the game drew: unlike Screen,
// this keeps whatever a repaint missed. Null where the platform keeps no such image.
QImage Shown(Form& form);

QWidget& WindowWidget(Form& form);
QPushButton& Command1Button(Form& form);

// A surface's own image (Form1's field, a panel), as 0xRRGGBB pixels at the screen's density.
QImage SurfaceImage(Surface& surface);

// The period Timer1 really ticks at, in milliseconds; 0 while it is stopped.
int TimerPeriod(Form& form);

// A panel's top-left corner in Form1's pixels.
QPoint PanelPosition(Panel& panel);

// The face the game draws its texts in, at a size in points.
QFont GameFont(double points, bool bold);

// Keys read as under a keymap of these layouts ("de,ru"), in place of the display's own.
void UseKeyboardLayouts(Form& form, const std::string& layouts);

} // namespace window
