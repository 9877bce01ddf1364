#include "native_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

#include "box_rule.h"
#include "form_impl.h"
#include "layout.h"

namespace window {
namespace {

using Milliseconds = std::chrono::milliseconds;

struct LoopTimer {
    Milliseconds due;
    Milliseconds period;
    std::function<void()> action;
    bool repeating;
};

struct OpenBox {
    BoxText text;
    BoxKeys* keys;
    bool closed = false;
};

// The one event loop of the process, as a toolkit has one, on the test's clock: a timer is due when the
// test has run events long enough. The box is modal (its loop runs the timers due, which may close it)
// and, should nothing be left to close it, answers OK by itself after a minute on that clock, so no test
// can hang on it.
struct Loop {
    double ratio = 1;
    Milliseconds now{0};
    std::uintptr_t lastTimer = 0;
    std::map<std::uintptr_t, LoopTimer> timers;
    std::deque<std::function<void()>> posted;
    OpenBox* box = nullptr;
};

Loop& TheLoop()
{
    static Loop loop;
    return loop;
}

void RunPosted()
{
    Loop& loop = TheLoop();
    while (!loop.posted.empty()) {
        const std::function<void()> action = std::move(loop.posted.front());
        loop.posted.pop_front();
        action();
    }
}

// Runs the first timer due by the time, moving the clock to it; false when none is.
bool RunNextTimer(Milliseconds until)
{
    Loop& loop = TheLoop();
    const auto next = std::min_element(loop.timers.begin(), loop.timers.end(),
                                       [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
    if (next == loop.timers.end() || next->second.due > until)
        return false;
    loop.now = std::max(loop.now, next->second.due);
    const std::function<void()> action = next->second.action;
    if (next->second.repeating)
        next->second.due += next->second.period;
    else
        loop.timers.erase(next);
    action();
    RunPosted();
    return true;
}

// Runs once the events already pending have run (a release's pairing press, as a toolkit's queue).
void Post(std::function<void()> action)
{
    TheLoop().posted.push_back(std::move(action));
}

} // namespace

NativeWindow::NativeWindow(FormImpl& core) : core_(core)
{
}

NativeWindow::~NativeWindow()
{
    SetTimerPeriod(0);
}

double NativeWindow::Ratio() const
{
    return TheLoop().ratio;
}

void NativeWindow::SetTimerPeriod(int milliseconds)
{
    if (ticker_)
        Platform::StopTimer(*ticker_);
    ticker_.reset();
    period_ = milliseconds;
    if (milliseconds > 0)
        ticker_ = Platform::StartTimer(Milliseconds(milliseconds), [this] { core_.Tick(); }, true);
}

Image NativeWindow::Screen()
{
    const double ratio = Ratio();
    const Size client = ClientSize();
    Image screen{static_cast<int>(std::lround(client.width * ratio)), static_cast<int>(std::lround(client.height * ratio)),
                 ratio, {}};
    screen.pixels.assign(static_cast<std::size_t>(screen.width) * screen.height, 0);
    for (const SurfaceImpl* surface : core_.PaintOrder())
        if (surface->Visible())
            surface->Picture().Present(screen, surface->DeviceGeometry());
    if (ButtonShown()) {
        // A plain face: grey with a dark border.
        Painter face(false, button_.size(), ratio, RGB(224, 224, 224));
        const Colour border = RGB(96, 96, 96);
        const std::array<FilledRect, 4> edges{{{Rect{0, 0, button_.w, 1}, border},
                                               {Rect{0, button_.h - 1, button_.w, 1}, border},
                                               {Rect{0, 0, 1, button_.h}, border},
                                               {Rect{button_.w - 1, 0, 1, button_.h}, border}}};
        face.Fill(edges);
        face.Present(screen, DeviceRect(button_, ratio));
    }
    return screen;
}

std::string NativeWindow::Caption() const
{
    return layout::kCaption;
}

Size NativeWindow::ClientSize() const
{
    return layout::kClientSize;
}

void NativeWindow::ClickButton()
{
    if (ButtonShown())
        core_.Click();
}

void NativeWindow::SendKey(const KeyStroke& key)
{
    const KeyReport report{key.keyCode, static_cast<unsigned>(key.keyCode), key.timestamp.value_or(0), key.autoRepeat};
    if (key.kind == KeyStroke::Kind::Press) {
        core_.Keys().Pressed(report);
        return;
    }
    if (key.autoRepeat)
        return;
    core_.Keys().Released(report);
    Post([this] { core_.Keys().FlushRelease(); });
}

void NativeWindow::Deactivate()
{
    core_.Keys().Deactivated();
}

int Application::State::Exec()
{
    // Nothing closes a window that no one sees: the loop runs what is due and ends when nothing is.
    while (RunNextTimer(Milliseconds::max()))
        ;
    return 0;
}

void Platform::ShowBox(NativeWindow*, std::string_view prompt, std::string_view title, BoxKeys& keys)
{
    Loop& loop = TheLoop();
    OpenBox box{BoxText{std::string(title), std::string(prompt)}, &keys};
    OpenBox* outer = std::exchange(loop.box, &box);
    const Milliseconds giveUp = loop.now + std::chrono::minutes(1);
    RunPosted();
    while (!box.closed && RunNextTimer(giveUp))
        ;
    if (!box.closed)
        loop.now = std::max(loop.now, giveUp);  // nothing closed it: it answered OK
    loop.box = outer;
}

void Platform::UseHeadlessPlatform(const HeadlessScreen& screen)
{
    TheLoop().ratio = screen.scale > 0 ? screen.scale : 1;
}

std::optional<BoxText> Platform::ShownBox()
{
    const OpenBox* box = TheLoop().box;
    if (!box || box->closed)
        return std::nullopt;
    return box->text;
}

void Platform::SendKeyToBox(const KeyStroke& key)
{
    OpenBox* box = TheLoop().box;
    if (!box || box->closed)
        return;
    if (key.kind == KeyStroke::Kind::Release) {
        if (!key.autoRepeat)
            box->keys->Released(key.keyCode, key.timestamp.value_or(0));
        return;
    }
    if (box->keys->Closes(key.keyCode, static_cast<unsigned>(key.keyCode), key.timestamp.value_or(0), key.autoRepeat))
        box->closed = true;
}

void Platform::CloseBox(BoxClose)
{
    if (OpenBox* box = TheLoop().box)
        box->closed = true;
}

void Platform::RunPendingEvents()
{
    RunPosted();
}

void Platform::RunEventsFor(std::chrono::milliseconds time)
{
    Loop& loop = TheLoop();
    const Milliseconds end = loop.now + time;
    RunPosted();
    while (RunNextTimer(end))
        ;
    loop.now = std::max(loop.now, end);
}

std::uintptr_t Platform::StartTimer(std::chrono::milliseconds time, std::function<void()> action, bool repeating)
{
    Loop& loop = TheLoop();
    const Milliseconds period = std::max(time, Milliseconds(1));
    loop.timers[++loop.lastTimer] = LoopTimer{loop.now + period, period, std::move(action), repeating};
    return loop.lastTimer;
}

void Platform::StopTimer(std::uintptr_t id)
{
    TheLoop().timers.erase(id);
}


} // namespace window
