// Renders the README's pictures from the real window, offscreen: render_pictures OUT_DIR [SCALE]
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <window/inspect.h>
#include <window/inspect_qt.h>
#include <window/random.h>

#include "forms.h"

namespace {

void Save(game::Form1& form, const std::filesystem::path& file)
{
    window::ToQImage(window::Screen(form)).save(QString::fromStdString(file.string()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: render_pictures OUT_DIR [SCALE]\n";
        return 2;
    }
    window::UseHeadlessPlatform(window::HeadlessScreen{argc == 3 ? std::atof(argv[2]) : 1.0, {}});
    window::Application app(argc, argv);
    const std::filesystem::path out = argv[1];

    auto form = testing_support::ShownForm({4, 7});
    Save(*form, out / "title.png");
    form->Command1_Click();
    Save(*form, out / "help.png");

    // A game in progress: a fixed seed and a simple player who spreads the pairs over the columns.
    // Should the player lose after all, the tool must not wait for a click.
    window::Every closeBoxes(std::chrono::milliseconds(50), [] { window::CloseBox(window::BoxClose::ClosedByItsFrame); });
    window::random::FixSeed(2026);
    form->Command1_Click();
    testing_support::Press(*form, 32);
    for (int pair = 0; pair < 14; ++pair) {
        for (int move = 0; move < pair % 3; ++move)
            testing_support::Press(*form, pair % 2 ? game::kKeyRight : game::kKeyLeft);
        if (pair % 4 == 1)
            testing_support::Press(*form, game::kKeyZ);
        form->Timer1_Timer();
        while (form->cardY[1] != -25 && form->gameMode == 1)
            form->Timer1_Timer();
    }
    for (int tick = 0; tick < 90; ++tick)
        form->Timer1_Timer();
    Save(*form, out / "play.png");
    std::cout << "score " << form->score << ", in play " << form->gameMode << '\n';
    return form->gameMode == 1 ? 0 : 1;
}
