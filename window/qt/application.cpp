#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "game_font.h"
#include "session_bus.h"
#include "window/form.h"

namespace window {

struct Application::State {
    explicit State(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int& argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setApplicationName(QStringLiteral("parukemu2"));
    QApplication::setApplicationVersion(QStringLiteral(PARUKEMU2_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(PARUKEMU2_APP_ID));
    NoBusOfItsOwn();
    state_ = std::make_unique<State>(argc, argv);
    if (!HaveGameFace())
        std::fputs("parukemu2: warning: no Japanese face for the game's texts; install the package "
                   "fonts-ipafont-gothic\n",
                   stderr);
}

Application::~Application() = default;

int Application::Exec()
{
    const int status = QApplication::exec();
    // Qt 6.4's Wayland client can hang in its own teardown, its event thread waiting for a read that
    // never comes. The game keeps nothing, so on Wayland it leaves at once when its window has closed.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace window
