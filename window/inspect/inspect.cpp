// The test seam over any backend: what is the same everywhere is here, the rest asks the backend's probe.
#include "window/inspect.h"

#include <cstdlib>

#include "form_impl.h"
#include "impl_of.h"
#include "probe.h"
#include "probe_contract.h"

namespace window {
namespace {

// The seam's own clock for keys sent without a time: strictly increasing, so no two read as one instant.
unsigned long NextKeyTime()
{
    static unsigned long last = 1000;
    return ++last;
}

KeyStroke Stamped(KeyStroke key)
{
    // Only a missing time is filled in; a given one, even 0, is kept. Keys for the window and for
    // the box draw on the same clock, so their stamps never collide.
    if (!key.timestamp)
        key.timestamp = NextKeyTime();
    return key;
}

// The backend's probe, with the neutral answer wherever it writes none of its own.
template <class P>
struct WithDefaults : P {
    static void UseHeadlessPlatform(const HeadlessScreen& screen)
    {
        // P is a template parameter, so a branch not taken is never instantiated and a probe
        // without this member still compiles. The call has to name P, since the function here
        // hides the probe's own of the same name.
        if constexpr (requires { P::UseHeadlessPlatform(screen); })
            P::UseHeadlessPlatform(screen);
    }
    static std::string Caption(FormImpl& form)
    {
        if constexpr (requires { P::Caption(form.Native()); })
            return P::Caption(form.Native());
        else
            return std::string(form.Design().caption);
    }
    static Size ClientSize(FormImpl& form)
    {
        if constexpr (requires { P::ClientSize(form.Native()); })
            return P::ClientSize(form.Native());
        else
            return form.Design().clientSize;
    }
    static bool Resizable(const NativeWindow& window)
    {
        if constexpr (requires { P::Resizable(window); })
            return P::Resizable(window);
        else
            return false;
    }
    static void ClickButton(FormImpl& form)
    {
        // In the fallback a hidden button takes no click: form.Click is not reached.
        if constexpr (requires { P::ClickButton(form.Native()); })
            P::ClickButton(form.Native());
        else if (P::ButtonShown(form.Native()))
            form.Click();
    }
    static void SendKey(FormImpl& form, const KeyStroke& key)
    {
        if constexpr (requires { P::SendKey(form.Native(), key); }) {
            P::SendKey(form.Native(), key);
        } else {
            // The fallback queues no event: the report goes to the form's key handling within this
            // call. The key code fills the second field too, and a missing time goes in as 0.
            const KeyReport report{key.keyCode, static_cast<unsigned>(key.keyCode), key.timestamp.value_or(0),
                                   key.autoRepeat};
            if (key.kind == KeyStroke::Kind::Press)
                form.Keys().Pressed(report);
            else
                form.Keys().Released(report);
        }
    }
    static void Deactivate(FormImpl& form)
    {
        if constexpr (requires { P::Deactivate(form.Native()); })
            P::Deactivate(form.Native());
        else
            form.Keys().Deactivated();
    }
};

// Checked on Probe itself, so that a missing required member is reported here and not deep inside
// a call through Seam.
static_assert(ProbeOf<Probe>, "probe.h: Probe does not answer to ProbeOf (inspect/probe_contract.h)");
using Seam = WithDefaults<Probe>;

} // namespace

void UseHeadlessPlatform(const HeadlessScreen& screen)
{
    Seam::UseHeadlessPlatform(screen);
}

HeadlessScreen ScreenOfTheTestEntry()
{
    HeadlessScreen screen;
    // An unset variable leaves the default scale. Text that is no number reads as 0 through atof,
    // which the probe in window/null turns into 1.
    if (const char* scale = std::getenv("PARUKEMU2_TEST_SCALE_FACTOR"))
        screen.scale = std::atof(scale);
    if (const char* layout = std::getenv("PARUKEMU2_TEST_SCREENS"))
        screen.layoutFile = layout;
    return screen;
}

Image Screen(Form& form)
{
    return Seam::Screen(ImplOf(form).Native());
}

Image SurfaceImage(Surface& surface)
{
    return Seam::Pixels(ImplOf(surface).Picture());
}

int TimerPeriod(Form& form)
{
    return Seam::TimerPeriod(ImplOf(form).Native());
}

Point PanelPosition(Panel& panel)
{
    return ImplOf(panel).Geometry().topLeft();
}

std::string WindowCaption(Form& form)
{
    return Seam::Caption(ImplOf(form));
}

bool WindowShown(Form& form)
{
    return Seam::Shown(ImplOf(form).Native());
}

Size ClientSize(Form& form)
{
    return Seam::ClientSize(ImplOf(form));
}

bool Resizable(Form& form)
{
    return Seam::Resizable(ImplOf(form).Native());
}

bool RepeatsSplitAtOneInstant()
{
    return RepeatsOf<NativeWindow>() == Repeats::SplitAtOneInstant;
}

bool Command1Shown(Form& form)
{
    return Seam::ButtonShown(ImplOf(form).Native());
}

void ClickCommand1(Form& form)
{
    Seam::ClickButton(ImplOf(form));
}

void SendKeys(Form& form, const std::vector<KeyStroke>& keys)
{
    FormImpl& impl = ImplOf(form);
    // Stamped works on a copy, so the caller's keys stay as they were. Events run only after the
    // last key has been sent.
    for (const KeyStroke& key : keys)
        Seam::SendKey(impl, Stamped(key));
    Seam::RunPendingEvents();
}

void Deactivate(Form& form)
{
    Seam::Deactivate(ImplOf(form));
}

std::optional<BoxText> ShownBox()
{
    return Seam::ShownBox();
}

void SendKeyToBox(const KeyStroke& key)
{
    Seam::SendKeyToBox(Stamped(key));
}

void CloseBox(BoxClose how)
{
    Seam::CloseBox(how);
}

void RunEventsFor(std::chrono::milliseconds time)
{
    Seam::RunEventsFor(time);
}

void RunPendingEvents()
{
    Seam::RunPendingEvents();
}

bool RunEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the deadline, so one that already holds gives true even with
    // a deadline of 0, and one met during the last step still counts. The deadline is real time,
    // while window/null's loop moves its own clock 5 ms a step without waiting, so 100 ms here can
    // cover far more than 20 steps there.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Seam::RunEventsFor(std::chrono::milliseconds(5));
    }
    return true;
}

void After(std::chrono::milliseconds time, std::function<void()> action)
{
    // The timer's id is dropped, so the action cannot be cancelled: whatever it refers to must
    // live until it has run.
    Seam::StartTimer(time, std::move(action), false);
}

struct Every::Timer {
    std::uintptr_t id;
};

Every::Every(std::chrono::milliseconds period, std::function<void()> action)
    : timer_(std::make_unique<Timer>(Timer{Seam::StartTimer(period, std::move(action), true)}))
{
}

// Defined after Timer is complete, as the unique_ptr needs to delete it. Stopping the timer here
// lets the action refer to things that outlive only this object.
Every::~Every()
{
    Seam::StopTimer(timer_->id);
}

} // namespace window
