#pragma once
// Reading a window manager's title bar off a screenshot, for the tests on real desktops.

#include <chrono>
#include <functional>

#include <QImage>

namespace testing_support {

// Whether the bar shows all the letters of the caption that the reference bar shows in its middle, as
// the same window manager draws it in a wide window: the caption is whole, not cut short by an ellipsis.
// Both bars should be of windows in the same state (active), the reference at least 500 pixels wide.
bool SameLetters(const QImage& bar, const QImage& reference);

// A title bar as the window manager has finished drawing it: grabbed until two grabs 100 ms apart are the
// same, neither of one colour nor mostly black (a compositor may not have painted a new frame yet; a
// decoration may still be fading between its inactive and active colours); the last grab after the limit.
QImage SettledBar(const std::function<QImage()>& grab, std::chrono::milliseconds limit = std::chrono::seconds(3));

} // namespace testing_support
