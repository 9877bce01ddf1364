// The program's application on Qt.
#include <cstdio>
#include <cstdlib>

#include "game_font.h"
#include "native_window.h"
#include "session_bus.h"

namespace window {
namespace {

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv)
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setApplicationName(QStringLiteral("parukemu2"));
    QApplication::setApplicationVersion(QStringLiteral(PARUKEMU2_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(PARUKEMU2_APP_ID));
    NoBusOfItsOwn();
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

Application::State::State(int& argc, char** argv) : app(MakeApplication(argc, argv))
{
    if (!HaveGameFace())
        std::fputs("parukemu2: warning: no Japanese face for the game's texts; install the package "
                   "fonts-ipafont-gothic\n",
                   stderr);
}

int Application::State::Exec()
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
