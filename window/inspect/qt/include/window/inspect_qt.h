#pragma once
// The Qt backend's side of the test seam, for the tests of what only Qt has: window flags, screens of
// several scales, keyboard layouts, the faces' glyphs, and the pictures saved as files.

#include <string>

#include <QFont>
#include <QImage>

#include <window/inspect.h>

class QMessageBox;
class QPushButton;
class QWidget;

namespace window {

QImage ToQImage(const Image& image);
Image FromQImage(const QImage& image);

// What the window last put on the screen, painted piece by piece as the game drew: unlike Screen,
// this keeps whatever a repaint missed. Null where the platform keeps no such image.
QImage Shown(Form& form);

QWidget& WindowWidget(Form& form);
QPushButton& Command1Button(Form& form);
QMessageBox* ShownMessageBox();

// The face the game draws its texts in, at a size in points.
QFont GameFace(double points, bool bold);

// Keys read as under a keymap of these layouts ("de,ru"), in place of the display's own.
void UseKeyboardLayouts(Form& form, const std::string& layouts);

} // namespace window
