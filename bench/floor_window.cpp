// The toolkit floor to measure the game against: a bare Qt window of the game's size and face with a
// push button, painting a stored image; after a key, a 16 ms precise timer moves a 25 x 25 panel by
// a pixel and draws a short text, as one tick of the game does at least.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

QFont Face(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixels);
    return font;
}

class Floor : public QWidget {
public:
    Floor()
    {
        setWindowTitle(QStringLiteral("floor"));
        setFixedSize(205, 273);
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(Qt::black);
        QPainter painter(&image_);
        painter.setFont(Face(40));
        painter.setPen(Qt::red);
        painter.drawText(10, 90, QStringLiteral("ぱるけむ２"));
        auto* button = new QPushButton(QStringLiteral("遊び方"), this);
        button->setGeometry(144, 200, 57, 25);
        button->setFocusPolicy(Qt::NoFocus);
        panel_ = new QWidget(this);
        panel_->setGeometry(25, -25, 25, 25);
        panel_->setAutoFillBackground(true);
        panel_->setPalette(QPalette(Qt::white));
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.callOnTimeout([this] { Tick(); });
    }

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        if (!timer_.isActive())
            timer_.start(16);
    }
    void paintEvent(QPaintEvent* event) override { QPainter(this).drawImage(event->rect(), image_, event->rect()); }

private:
    void Tick()
    {
        y_ = y_ > 250 ? -25 : y_ + 1;
        panel_->move(25, y_);
        QPainter painter(&image_);
        painter.fillRect(0, 0, 80, 14, Qt::black);
        painter.setFont(Face(13));
        painter.setPen(Qt::white);
        painter.drawText(0, 12, QStringLiteral("SCORE %1").arg(y_ / 50));
        update(0, 0, 80, 14);
    }

    QImage image_{205, 273, QImage::Format_RGB32};
    QWidget* panel_;
    QTimer timer_;
    int y_ = -25;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Floor floor;
    floor.show();
    return QApplication::exec();
}
