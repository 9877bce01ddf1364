// A seeded random player drives the real handlers through the window: keys of every kind between
// ticks, floods of them, presses in lone fall, releases without a press, games played to their end.
// After every event the game's invariants must hold. PARUKEMU2_RANDOM_TICKS sets the total ticks.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>

#include <window/inspect.h>
#include <window/random.h>

#include "forms.h"

namespace {

struct Event {
    enum class Kind { Tick, Press, Release } kind;
    int keyCode = 0;  // virtual-key code
};

std::string Describe(const std::vector<Event>& events)
{
    std::ostringstream text;
    for (const Event& event : events) {
        if (event.kind == Event::Kind::Tick) {
            text << "T ";
            continue;
        }
        text << (event.kind == Event::Kind::Press ? '+' : '-');
        switch (event.keyCode) {
        case game::kKeyLeft: text << "Left "; break;
        case game::kKeyRight: text << "Right "; break;
        case game::kKeyX: text << "X "; break;
        case game::kKeyZ: text << "Z "; break;
        default: text << event.keyCode << ' ';
        }
    }
    return text.str();
}

// What must hold after every event; empty when it does.
std::string Broken(const game::Form1& form, const std::array<int, 68>& before)
{
    for (int k = 1; k <= 2; ++k)
        if (form.cardX[k] % 25 != 0 || form.cardX[k] < 25 || form.cardX[k] > 150)
            return "card " + std::to_string(k) + " at x " + std::to_string(form.cardX[k]);
    if (std::abs(form.cardX[1] - form.cardX[2]) != 25)
        return "the cards are not in neighbouring columns";
    if (form.firstCard < 1 || form.lastCard > 2 || form.firstCard > form.lastCard)
        return "card range " + std::to_string(form.firstCard) + ".." + std::to_string(form.lastCard);
    for (int index = 0; index < 68; ++index) {
        const int cell = form.board[index];
        if (cell < 0 || cell > 10)
            return "cell " + std::to_string(index) + " holds " + std::to_string(cell);
        if (index % 10 >= 7 && cell != 0)
            return "floor cell " + std::to_string(index) + " was written";
        if (before[index] != game::kEmpty && cell != game::kEmpty && cell != before[index])
            return "the digit in cell " + std::to_string(index) + " was overwritten";
    }
    for (int column = 1; column <= 6; ++column) {
        int total = 0;
        bool digits = false, gap = false;
        for (int row = 0; row < game::kRows; ++row) {
            const int cell = form.board[game::CellIndex(column, row)];
            total += cell;
            if (cell != game::kEmpty)
                digits = true;
            else if (digits)
                gap = true;
        }
        if (gap)
            return "column " + std::to_string(column) + " is not a stack on the floor";
        if (digits && total % 10 == 0)
            return "column " + std::to_string(column) + " adds up to a multiple of ten and stays";
    }
    return {};
}

class Player {
public:
    Player(std::uint32_t seed, int startScore) : startScore_(startScore)
    {
        window::random::ClearFeed();
        window::random::FixSeed(seed);
        form_ = testing_support::ShownForm();
    }

    // Applies one event and checks; the broken invariant, or empty.
    std::string Apply(const Event& event)
    {
        const std::array<int, 68> before = form_->board;
        const int modeBefore = form_->gameMode;
        if (event.kind == Event::Kind::Tick) {
            if (form_->gameMode == 1)
                form_->Timer1_Timer();
        } else {
            ++timestamp_;
            // Also delivers a release held back for a possible repeat.
            window::SendKeys(*form_, {event.kind == Event::Kind::Press ? window::KeyDown(event.keyCode, timestamp_)
                                                                       : window::KeyUp(event.keyCode, timestamp_)});
        }
        if (modeBefore == 0 && form_->gameMode == 1) {
            form_->Timer1.SetInterval(0);  // the player drives the ticks itself
            if (startScore_ > 0) {
                form_->score = startScore_;
                form_->fallStep = form_->NormalFallStep();
            }
        }
        return Broken(*form_, before);
    }

private:
    int startScore_;
    unsigned long timestamp_ = 0;
    // A game over opens the box; this closes it as soon as its own event loop runs.
    window::Every closer_{std::chrono::milliseconds(0), [] { window::CloseBox(window::BoxClose::ClosedByItsFrame); }};
    std::unique_ptr<game::Form1> form_;
};

std::vector<Event> RandomEvents(std::uint32_t seed, long ticks)
{
    std::mt19937 random(seed);
    constexpr std::array<int, 7> keys{game::kKeyLeft, game::kKeyRight, game::kKeyX, game::kKeyZ,
                                      32 /* space */, 65 /* A */, 40 /* down */};
    std::vector<Event> events;
    for (long tick = 0; tick < ticks; ++tick) {
        const unsigned roll = random() % 100;
        const unsigned count = roll < 60 ? 0 : roll < 97 ? 1 + random() % 3 : 100;  // now and then a flood
        for (unsigned i = 0; i < count; ++i)
            events.push_back({random() % 3 == 0 ? Event::Kind::Release : Event::Kind::Press,
                              keys[random() % keys.size()]});
        events.push_back({Event::Kind::Tick});
    }
    return events;
}

// Index of the first event after which an invariant breaks, and what broke.
std::optional<std::pair<std::size_t, std::string>> FirstFailure(std::uint32_t seed, int startScore,
                                                                const std::vector<Event>& events)
{
    Player player(seed, startScore);
    for (std::size_t i = 0; i < events.size(); ++i)
        if (std::string broken = player.Apply(events[i]); !broken.empty())
            return std::make_pair(i, broken);
    return std::nullopt;
}

// Drops whatever events the failure does not need, within a budget of replays.
std::vector<Event> Shrink(std::uint32_t seed, int startScore, std::vector<Event> events)
{
    int replays = 3000;
    for (std::size_t chunk = events.size() / 2; chunk >= 1 && replays > 0; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= events.size() && replays > 0;) {
            std::vector<Event> fewer(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(at));
            fewer.insert(fewer.end(), events.begin() + static_cast<std::ptrdiff_t>(at + chunk), events.end());
            --replays;
            if (const auto failure = FirstFailure(seed, startScore, fewer)) {
                fewer.resize(failure->first + 1);
                events = std::move(fewer);
            } else {
                at += chunk;
            }
        }
    }
    return events;
}

long TotalTicks()
{
    const char* configured = std::getenv("PARUKEMU2_RANDOM_TICKS");
    return configured ? std::atol(configured) : 300'000;
}

TEST(RandomPlay, InvariantsHoldWhateverThePlayerDoes)
{
    // Half the runs from a score of 0, half from 240 to 400, where the fall step exceeds a row.
    constexpr int runs = 20;
    const long ticksPerRun = TotalTicks() / runs;
    for (int run = 0; run < runs; ++run) {
        const auto seed = static_cast<std::uint32_t>(1000 + run);
        const int startScore = run % 2 == 0 ? 0 : 240 + (run * 37) % 161;
        const std::vector<Event> events = RandomEvents(seed, ticksPerRun);
        const auto failure = FirstFailure(seed, startScore, events);
        if (failure) {
            std::vector<Event> prefix(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(failure->first + 1));
            const std::vector<Event> shortest = Shrink(seed, startScore, prefix);
            ADD_FAILURE() << failure->second << "\nseed " << seed << ", start score " << startScore << ", "
                          << shortest.size() << " events: " << Describe(shortest);
            return;
        }
    }
}

} // namespace
