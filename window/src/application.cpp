#include <QApplication>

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
    QApplication::setApplicationVersion(QStringLiteral("1.10"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.parukemu2"));
    state_ = std::make_unique<State>(argc, argv);
}

Application::~Application() = default;

int Application::Exec()
{
    return QApplication::exec();
}

} // namespace window
