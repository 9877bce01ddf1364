#include "native_window.h"

#include <utility>

#include "box_rule.h"
#include "form_impl.h"
#include "loop.h"

namespace window {

NativeWindow::NativeWindow(FormImpl& core) : core_(core)
{
}

NativeWindow::~NativeWindow()
{
    SetTimerPeriod(0);
}

double NativeWindow::Ratio() const
{
    return Loop::The().ratio;
}

void NativeWindow::SetTimerPeriod(int milliseconds)
{
    if (ticker_)
        Loop::The().StopTimer(*ticker_);
    ticker_.reset();
    period_ = milliseconds;
    if (milliseconds > 0)
        ticker_ = Loop::The().StartTimer(std::chrono::milliseconds(milliseconds), [this] { core_.Tick(); }, true);
}

int Application::State::Exec()
{
    // Nothing closes a window that no one sees: the loop runs what is due and ends when nothing is.
    while (Loop::The().RunNextTimer(Loop::Milliseconds::max()))
        ;
    return 0;
}

// Should nothing be left to close it, the box answers OK by itself after a minute on the test's clock, so
// no test can hang on it.
void Platform::ShowBox(NativeWindow*, std::string_view prompt, std::string_view title, BoxKeys& keys)
{
    Loop& loop = Loop::The();
    OpenBox box{BoxText{std::string(title), std::string(prompt)}, &keys};
    OpenBox* outer = std::exchange(loop.box, &box);
    const Loop::Milliseconds giveUp = loop.now + std::chrono::minutes(1);
    while (!box.closed && loop.RunNextTimer(giveUp))
        ;
    if (!box.closed)
        loop.now = std::max(loop.now, giveUp);  // nothing closed it: it answered OK
    loop.box = outer;
}

} // namespace window
