/*
 * Decides, before the toolkit starts, which platform it is to use or why no window can open.
 * ChooseWindowPlace reduces the request to a platform name, collects the displays that name
 * allows, then asks Wayland first and X only where the answer still matters.
 */
#include "display_check.h"

#include <future>
#include <memory>
#include <thread>

#include <xcb/xcb.h>

#include "compositor_frames.h"

namespace window {
namespace {

// xcb_connect has no deadline of its own: it runs in a thread of its own, left waiting if the server
// never answers.
bool XServerAnswers(const QByteArray& name)
{
    // Shared with the thread, so that the promise still exists if the server answers after the
    // wait has timed out and this function has returned.
    auto answered = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = answered->get_future();
    std::thread([answered, name] {
        xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
        answered->set_value(xcb_connection_has_error(connection) == 0);
        xcb_disconnect(connection);
    }).detach();
    return answer.wait_for(kAnswerDeadline) == std::future_status::ready && answer.get();
}

std::string Unreachable(const QByteArray& wayland, const QByteArray& x11)
{
    std::string names;
    for (const QByteArray& display : {wayland, x11})
        if (!display.isEmpty())
            names += (names.empty() ? "" : " nor ") + display.toStdString();
    return "cannot reach the display " + names;
}

} // namespace

WindowPlace ChooseWindowPlace(const QString& platform, const QString& x11Display)
{
    // Options after a colon are dropped and case is folded: "XCB:option" becomes "xcb". A list
    // with semicolons counts as no choice, so both displays are considered.
    const QString name =
        platform.contains(QLatin1Char(';')) ? QString() : platform.section(QLatin1Char(':'), 0, 0).toLower();
    const bool anyPlatform = name.isEmpty();
    const bool x11Platform = name == QLatin1String("xcb");
    const bool waylandPlatform = name.startsWith(QLatin1String("wayland"));
    if (!anyPlatform && !x11Platform && !waylandPlatform)
        return {};
    // A display that the chosen platform would not use is left empty, and the steps below treat it
    // as absent.
    const QByteArray x11 = anyPlatform || x11Platform ? x11Display.toLocal8Bit() : QByteArray();
    const QByteArray wayland = anyPlatform || waylandPlatform ? qgetenv("WAYLAND_DISPLAY") : QByteArray();
    if (x11.isEmpty() && wayland.isEmpty()) {
        if (anyPlatform)
            return {"no display (DISPLAY and WAYLAND_DISPLAY are not set)", {}};
        return {x11Platform ? "no display (DISPLAY is not set)" : "no display (WAYLAND_DISPLAY is not set)", {}};
    }
    if (!wayland.isEmpty()) {
        // X is asked only where it matters: on a desktop that starts XWayland when first asked, asking
        // would start it.
        if (const std::optional<bool> frames = CompositorDrawsFrames(wayland.constData(), kAnswerDeadline)) {
            if (*frames || x11.isEmpty())
                return {};
            return {{}, XServerAnswers(x11) ? QByteArrayLiteral("xcb") : QByteArrayLiteral("wayland")};
        }
    }
    // Reached when Wayland is unset or gave no answer. If it was set, xcb is named to keep the
    // toolkit away from it; with X alone the toolkit's own choice stands.
    if (!x11.isEmpty() && XServerAnswers(x11))
        return {{}, wayland.isEmpty() ? QByteArray() : QByteArrayLiteral("xcb")};
    return {Unreachable(wayland, x11), {}};
}

} // namespace window
