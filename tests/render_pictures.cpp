// Renders the README's pictures from the real window, offscreen: render_pictures OUT_DIR
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <window/random.h>

#include "board_text.h"
#include "inspect.h"

// Shows the form without a display and saves two pictures of it into the given directory,
// title.png before Command1_Click and help.png after it.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: render_pictures OUT_DIR\n";
        return 2;
    }
    // Set before the Application exists, because Qt picks its platform plugin during construction.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    window::Application app(argc, argv);
    const std::filesystem::path out = argv[1];

    auto form = testing_support::ShownForm({4, 7});
    window::Screen(*form).save(QString::fromStdString((out / "title.png").string()));
    form->Command1_Click();
    window::Screen(*form).save(QString::fromStdString((out / "help.png").string()));
    return 0;
}
