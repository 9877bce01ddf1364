#include <game/form1.h>

int main(int argc, char** argv)
{
    window::Application app(argc, argv);
    game::Form1 form;
    form.Show();
    return app.Exec();
}
