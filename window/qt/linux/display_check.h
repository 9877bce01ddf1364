#pragma once
// Asking the displays, before the toolkit starts, whether a window can be opened and where. Each question
// has a deadline: a display that does not answer in time counts as absent, so the toolkit is never sent
// to one where it would wait for ever.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <string>

namespace window {

inline constexpr std::chrono::milliseconds kAnswerDeadline{300};

struct WindowPlace {
    std::string problem;  // why no window can be opened; "" when one can
    QByteArray platform;  // the platform to give the toolkit; "" leaves its own choice
};

// platform: the one asked for ("" for the toolkit's own choice), its name compared as the toolkit does,
// regardless of case. Platforms that need no display (offscreen, vnc, ...) are not checked.
// - No display answers: the problem, which the player reads instead of the toolkit's advice to reinstall it.
// - The player chose nothing, and one of two displays answers: the platform of that one.
// - The Wayland compositor draws no frames (GNOME's, weston) and XWayland answers: xcb, where the desktop
//   frames the window as its own; on Wayland the toolkit would draw a frame of its own, with a caption
//   cut short, buttons the game has no use for, and no centring.
WindowPlace ChooseWindowPlace(const QString& platform, const QString& x11Display);

} // namespace window
