/*
 * Lets the window library answer the command line first, and opens the game's form only if that
 * yields no exit status.
 */
#include <game/facts.h>
#include <game/form1.h>
#include <window/form.h>
#include <window/start_up.h>

#include "keys.h"

namespace {

constexpr window::ProgramText kText{
    game::kCaption,
    "A falling-cards puzzle: make each column of digits add up to a multiple of ten.",
    kKeysHelp,
    "落ちてくる数字のカードを並べ、縦の列の合計を10の倍数にするパズル。",
    kKeyRows};

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = window::StartUp(argc, argv, kText))
        return *status;
    window::Application app(argc, argv);
    // Declared after app, so it is destroyed before it.
    game::Form1 form;
    form.Show();
    return app.Exec();
}
