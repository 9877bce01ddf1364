#pragma once
// A form that records what reaches it, laid out as the game's but with no game behind it: for the tests
// of the window layer.

#include <functional>
#include <vector>

#include <game/facts.h>
#include <window/form.h>

namespace testing_support {

class RecordingForm final : public window::Form {
public:
    explicit RecordingForm(const window::FormDesign& design = game::kForm1Design) : Form(design) {}
    void Form_Load() override
    {
        ++loads;
        if (onLoad)
            onLoad();
    }
    void Form_KeyDown(short& KeyCode, short&) override { downs.push_back(KeyCode); }
    void Form_KeyUp(short& KeyCode, short&) override { ups.push_back(KeyCode); }
    void Command1_Click() override { ++clicks; }
    void Timer1_Timer() override
    {
        ++ticks;
        if (onTick)
            onTick();
    }

    int loads = 0, clicks = 0, ticks = 0;
    std::vector<short> downs, ups;
    std::function<void()> onLoad;
    std::function<void()> onTick;
};

} // namespace testing_support
