/*
 * Reads the raw X events the toolkit receives and acts on a few of them: the destruction of the
 * game's window or of the watched box, a close request while a modal window is open, and focus
 * coming in. An unmapped box is not judged at once: the event starts a timer, which polls the
 * server until the box proves mapped again or withdrawn, or the checks run out. Both routes to a
 * lost box empty the callback before they call it, so it runs at most once for each WatchBox.
 */
#include "x_events.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

#include "x_connection.h"

namespace window {
namespace {

constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

XEvents::XEvents(const QWidget& window, std::function<void()> focusBack)
    : window_(window), focusBack_(std::move(focusBack))
{
    if (xcb_connection_t* connection = XConnection()) {
        protocols_ = Atom(connection, "WM_PROTOCOLS");
        deleteWindow_ = Atom(connection, "WM_DELETE_WINDOW");
        wmState_ = Atom(connection, "WM_STATE");
    }
    boxCheck_.setInterval(100);
    QObject::connect(&boxCheck_, &QTimer::timeout, [this] { CheckBoxWithdrawn(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XEvents::~XEvents()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void XEvents::WatchBox(QWidget* box, std::function<void()> gone)
{
    box_ = box;
    boxGone_ = std::move(gone);
    boxCheck_.stop();
}

void XEvents::CheckBoxWithdrawn()
{
    xcb_connection_t* connection = XConnection();
    // With 20 checks set and one each 100 ms, the server is asked for about two seconds; the 21st
    // tick takes the count to -1 and stops the timer.
    if (!box_ || !box_->isVisible() || !connection || --boxChecksLeft_ < 0) {
        boxCheck_.stop();
        return;
    }
    const auto id = static_cast<xcb_window_t>(box_->internalWinId());
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
    if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        boxCheck_.stop();  // mapped again
        return;
    }
    const Owned<xcb_get_property_reply_t> state(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, wmState_, wmState_, 0, 2), nullptr),
        &std::free);
    // The first 32-bit item of WM_STATE is the state. A window without the property leaves 0 here,
    // which counts as withdrawn.
    const bool managed = state && xcb_get_property_value_length(state.get()) >= 4;
    const std::uint32_t value = managed ? *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) : 0;
    // Iconic: minimised; normal: hidden by the window manager (another desktop) or not withdrawn yet.
    if (value == kIconicState || value == kNormalState)
        return;
    boxCheck_.stop();
    // The member is emptied before the call, so nothing the callback sets off can run it a second
    // time.
    if (boxGone_)
        std::exchange(boxGone_, nullptr)();
}

bool XEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto boxId = box_ ? static_cast<xcb_window_t>(box_->internalWinId()) : xcb_window_t(0);
    // The top bit marks an event another client sent. It is masked off, since a window manager's
    // close request comes that way.
    switch (event->response_type & 0x7F) {
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Only a window the toolkit still shows: its own teardown destroys the window too.
        if (window_.isVisible() && window_.internalWinId() == destroyed->window)
            QCoreApplication::exit(0);
        else if (boxId && destroyed->window == boxId && box_->isVisible() && boxGone_)
            std::exchange(boxGone_, nullptr)();
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* unmapped = static_cast<const xcb_unmap_notify_event_t*>(message);
        if (boxId && unmapped->window == boxId && box_->isVisible()) {
            boxChecksLeft_ = 20;  // the window manager withdraws it within a moment, or has no part in it
            boxCheck_.start();
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // Without a modal window the toolkit handles the close request itself, so only the blocked
        // case ends the program here.
        if (protocols_ && client->type == protocols_ && client->format == 32 &&
            client->data.data32[0] == deleteWindow_ && client->window == window_.internalWinId() &&
            QGuiApplication::modalWindow())
            QCoreApplication::exit(0);
        break;
    }
    case XCB_FOCUS_IN: {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        // The pointer detail tells where the pointer is, not that this window was given the focus.
        if (focus->detail != XCB_NOTIFY_DETAIL_POINTER)
            focusBack_();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace window
