/*
 * Keeps the Qt application object inside State and runs its event loop.
 */
#include <QApplication>

#include <cstdio>

#include "fonts.h"
#include "window/form.h"

namespace window {

struct Application::State {
    explicit State(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int& argc, char** argv)
{
    // Qt takes this policy only before the application object exists, so it is set ahead of the
    // State; a screen scale of 1.25 then stays 1.25 instead of being rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setApplicationName(QStringLiteral("parukemu2"));
    QApplication::setApplicationVersion(QStringLiteral(PARUKEMU2_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(PARUKEMU2_APP_ID));
    state_ = std::make_unique<State>(argc, argv);
    // The font query needs the application object made above; a missing face only brings a
    // warning.
    if (!HaveGameFace())
        std::fputs("parukemu2: warning: no Japanese face for the game's texts; install the package "
                   "fonts-ipafont-gothic\n",
                   stderr);
}

Application::~Application() = default;

int Application::Exec()
{
    return QApplication::exec();
}

} // namespace window
