#pragma once

namespace window {

// Every call into the game goes through here: no handler starts while another runs, also while one
// waits in a message box. What comes then is dropped, not queued.
class BusyGuard {
public:
    template <class Handler>
    void Deliver(Handler&& handler)
    {
        if (busy_)
            return;
        busy_ = true;
        struct Release {
            bool& busy;
            ~Release() { busy = false; }
        } release{busy_};
        handler();
    }

private:
    bool busy_ = false;
};

} // namespace window
