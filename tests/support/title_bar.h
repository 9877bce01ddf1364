#pragma once
// Reading a window manager's title bar off a screenshot, for the tests on real desktops.

#include <QImage>

namespace testing_support {

// Whether the bar shows all the letters of the caption that the reference bar shows in its middle, as
// the same window manager draws it in a wide window: the caption is whole, not cut short by an ellipsis.
// Both bars should be of windows in the same state (active), the reference at least 500 pixels wide.
bool SameLetters(const QImage& bar, const QImage& reference);

} // namespace testing_support
