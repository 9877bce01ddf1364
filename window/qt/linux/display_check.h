#pragma once
// Asking the displays, before the toolkit starts, whether a window can be opened and where it is framed.

#include <QByteArray>
#include <QString>

#include <string>

namespace window {

// Why no window can be opened on the platform asked for ("" for the toolkit's own choice), or "" when a
// display answers. The toolkit would abort with advice to reinstall it; a player needs to know what is
// missing instead. Platforms that need no display (offscreen, vnc, ...) are not checked.
std::string DisplayProblem(const QString& platform, const QString& x11Display);

// Where the Wayland compositor draws no frames (GNOME's, weston) the toolkit would draw its own: a
// caption cut short, buttons the game has no use for, and no centring. Through XWayland the desktop
// frames the window as its own. The user's choice of platform always wins; "" when it stays as it is.
QByteArray PlatformForFrames(const QString& platform, const QString& x11Display);

} // namespace window
