// HeldKeys, the one record of what is held, told key by key as the window would tell it, under each
// platform's way of repeating (flagged presses; or X's, also a release and a press at one instant). A
// script is a row of steps: "+X100" X pressed at 100 ms ("+X130r" flagged as a repeat), "-X160" released, "flush" the
// queued events handled (a pending release is real), "box" a box opening or closing, "away" the focus
// gone to another program, "back(Z)" the focus back with only Z still down on the keyboard. What comes
// out is each press as fresh, repeat or held (over, ignored) and each release found real as up.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "held_keys.h"

namespace {

using window::HeldKeys;
using window::Repeats;

std::string Name(int keyCode)
{
    return std::string(1, static_cast<char>(keyCode));
}

std::string Play(Repeats repeats, const std::string& script)
{
    HeldKeys keys(repeats);
    std::vector<std::string> out;
    const auto up = [&](std::optional<int> keyCode) {
        if (keyCode)
            out.push_back(Name(*keyCode) + " up");
    };
    std::istringstream steps(script);
    for (std::string step; steps >> step;) {
        if (step == "flush") {
            up(keys.TakeRelease());
        } else if (step == "box") {
            keys.HoldOver();
        } else if (step == "away") {
            for (const int keyCode : keys.ReleaseAll())
                up(keyCode);
        } else if (step.starts_with("back(")) {
            const std::string down = step.substr(5, step.size() - 6);
            for (const int keyCode : keys.ReleaseThoseUp([&](unsigned scanCode) {
                     return down.find(static_cast<char>(scanCode)) != std::string::npos;
                 }))
                up(keyCode);
        } else {
            const int keyCode = step[1];
            const bool flagged = step.back() == 'r';
            const unsigned long at = std::stoul(step.substr(2, step.size() - 2 - (flagged ? 1 : 0)));
            if (step[0] == '+') {
                // The scan code is the letter too, so that back(...) can name the keys still down.
                const HeldKeys::PressOutcome outcome = keys.Pressed(keyCode, static_cast<unsigned>(keyCode), at, flagged);
                up(outcome.released);
                const char* kinds[] = {"fresh", "repeat", "held"};
                out.push_back(Name(keyCode) + " " + kinds[static_cast<int>(outcome.press)]);
            } else {
                up(keys.Released(keyCode, at));
            }
        }
    }
    std::string joined;
    for (const std::string& item : out)
        joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

// A row names how the platform repeats: X (a repeat may come as a release and a press at one instant), or
// Flagged (Windows, browsers: a release is real as it comes, no "flush" needed).
TEST(HeldKeys, KeyByKey)
{
    constexpr Repeats X = Repeats::SplitAtOneInstant, Flagged = Repeats::Flagged;
    struct Case {
        const char* name;
        Repeats repeats;
        const char* script;
        const char* outcome;
    };
    for (const Case& c : {
             Case{"ReleaseAndPressAtOneInstantAreARepeat", X, "+X100 -X130 +X130 -X160 +X160 -X190 flush",
                  "X fresh, X repeat, X repeat, X up"},
             Case{"FlaggedRepeat", X, "+X100 +X130r -X190 flush", "X fresh, X repeat, X up"},
             Case{"AnotherKeyAtTheReleasesInstant", X, "+X100 -X130 +Z130", "X fresh, X up, Z fresh"},
             Case{"APressAtTheInstantOfAReleaseAlreadyGiven", X, "+X100 -X130 flush +X130", "X fresh, X up, X repeat"},
             Case{"TheSameReleaseTwice", X, "+X100 -X130 -X130 flush", "X fresh, X up"},
             Case{"AFreshPressAfterARelease", X, "+X100 -X130 flush +X200", "X fresh, X up, X fresh"},
             Case{"AReleaseComesBeforeTheNextPress", X, "+X100 -X130 +Z150", "X fresh, X up, Z fresh"},
             Case{"HeldOverTheBoxUntilPressedAfresh", X, "+X100 box +X130r -X160 +X160 -X200 flush +X300",
                  "X fresh, X held, X held, X up, X fresh"},
             Case{"AKeyPressedAfterTheBoxOpenedIsNotHeldOver", X, "box +Z100 +Z130r", "Z fresh, Z repeat"},
             Case{"FocusLostReleasesEveryKeyAndHoldsThemOver", X, "+X100 +Z110 -Z120 away +X150r +X200",
                  "X fresh, Z fresh, Z up, X up, X held, X fresh"},
             Case{"FocusBackReleasesTheKeysUpMeanwhile", X, "+X100 +Z110 back(Z) +Z150r", "X fresh, Z fresh, X up, Z repeat"},
             Case{"AKeyReleasedAwayIsPressedAfreshThoughFlagged", X, "+X100 back() +X200r", "X fresh, X up, X fresh"},
             // Regression: Return held as the game ended, released in another window, pressed once on coming
             // back: X flagged that press as a repeat, and the box took it for the held Return.
             Case{"RegressionAKeyHeldOverAndReleasedAwayIsPressedAfresh", X, "+R100 box away back() +R500r",
                  "R fresh, R up, R fresh"},
             Case{"AKeyHeldOverAndStillHeldOnComingBackStaysHeldOver", X, "+R100 box away back(R) +R500r",
                  "R fresh, R up, R held"},
             Case{"FlaggedRepeatsReadAsOne", Flagged, "+X100 +X130r +X160r -X190", "X fresh, X repeat, X repeat, X up"},
             Case{"FlaggedAReleaseAndAPressAtOneInstantAreTwoStrokes", Flagged, "+X100 -X130 +X130",
                  "X fresh, X up, X fresh"},
             Case{"FlaggedHeldOverTheBoxUntilPressedAfresh", Flagged, "+X100 box +X130r -X160 +X300",
                  "X fresh, X held, X up, X fresh"},
             Case{"FlaggedFocusLostReleasesEveryKeyAndHoldsThemOver", Flagged, "+X100 +Z110 -Z120 away +X150r +X200",
                  "X fresh, Z fresh, Z up, X up, X held, X fresh"},
             Case{"FlaggedAKeyReleasedAwayIsPressedAfresh", Flagged, "+X100 back() +X200r", "X fresh, X up, X fresh"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.repeats, c.script), c.outcome) << c.script;
    }
}

} // namespace
