// The test seam over any backend: what is the same everywhere is here, the rest asks the backend.
#include "window/inspect.h"

#include <cstdlib>

#include "form_impl.h"
#include "impl_of.h"

namespace window {
namespace {

// The seam's own clock for keys sent without a time: strictly increasing, so no two read as one instant.
unsigned long NextKeyTime()
{
    // Starts above 0 because Stamped reads a zero timestamp as none given. The first key stamped
    // gets 1001, the next 1002.
    static unsigned long last = 1000;
    return ++last;
}

// Works on its own copy, so the caller's stroke stays as it was. A nonzero time passes through
// untouched, which lets a test give two keys the same instant.
KeyStroke Stamped(KeyStroke key)
{
    if (!key.timestamp)
        key.timestamp = NextKeyTime();
    return key;
}

} // namespace

void UseHeadlessPlatform(const HeadlessScreen& screen)
{
    Platform::UseHeadlessPlatform(screen);
}

HeadlessScreen ScreenOfTheTestEntry()
{
    HeadlessScreen screen;
    // An unset variable leaves the field at its default. atof gives 0 for text that holds no
    // number.
    if (const char* scale = std::getenv("PARUKEMU2_TEST_SCALE_FACTOR"))
        screen.scale = std::atof(scale);
    if (const char* layout = std::getenv("PARUKEMU2_TEST_SCREENS"))
        screen.layoutFile = layout;
    return screen;
}

Image Screen(Form& form)
{
    return ImplOf(form).Native().Screen();
}

Image SurfaceImage(Surface& surface)
{
    return ImplOf(surface).Picture().Pixels();
}

int TimerPeriod(Form& form)
{
    return ImplOf(form).Native().TimerPeriod();
}

Point PanelPosition(Panel& panel)
{
    return ImplOf(panel).Geometry().topLeft();
}

std::string WindowCaption(Form& form)
{
    return ImplOf(form).Native().Caption();
}

bool WindowShown(Form& form)
{
    return ImplOf(form).Native().Shown();
}

Size ClientSize(Form& form)
{
    return ImplOf(form).Native().ClientSize();
}

bool Resizable(Form& form)
{
    return ImplOf(form).Native().Resizable();
}

bool Command1Shown(Form& form)
{
    return ImplOf(form).Native().ButtonShown();
}

void ClickCommand1(Form& form)
{
    ImplOf(form).Native().ClickButton();
}

void SendKeys(Form& form, const std::vector<KeyStroke>& keys)
{
    // Each key is stamped just before it is sent, so the seam's times rise in list order. Pending
    // events run once, after the last key.
    for (const KeyStroke& key : keys)
        ImplOf(form).Native().SendKey(Stamped(key));
    Platform::RunPendingEvents();
}

void Deactivate(Form& form)
{
    ImplOf(form).Native().Deactivate();
}

std::optional<BoxText> ShownBox()
{
    return Platform::ShownBox();
}

void SendKeyToBox(const KeyStroke& key)
{
    Platform::SendKeyToBox(Stamped(key));
}

void CloseBox(BoxClose how)
{
    Platform::CloseBox(how);
}

void RunEventsFor(std::chrono::milliseconds time)
{
    Platform::RunEventsFor(time);
}

void RunPendingEvents()
{
    Platform::RunPendingEvents();
}

bool RunEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    // Measured on the steady clock, so a change of the system time can't stretch or cut the wait.
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is asked before the clock: one that already holds gives true even with a
    // deadline of 0, and no event runs. The loop runs in slices of 5 ms, so a false result can
    // come somewhat after the deadline.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Platform::RunEventsFor(std::chrono::milliseconds(5));
    }
    return true;
}

void After(std::chrono::milliseconds time, std::function<void()> action)
{
    // The last argument tells a single run (false) from a repeating one, which Every asks for with
    // true.
    Platform::StartTimer(time, std::move(action), false);
}

struct Every::Timer {
    std::uintptr_t id;
};

Every::Every(std::chrono::milliseconds period, std::function<void()> action)
    : timer_(std::make_unique<Timer>(Timer{Platform::StartTimer(period, std::move(action), true)}))
{
}

Every::~Every()
{
    // The repeating timer is stopped by the id kept since construction, so that the action's
    // captures need to last only as long as this object.
    Platform::StopTimer(timer_->id);
}

} // namespace window
