/*
 * Builds the window with its button and four surfaces, and routes button clicks and timer ticks to
 * the game's handlers through Deliver, which drops a call that comes while another handler runs.
 * The surfaces share one window, which paints them from bottom to top in the order given to Show.
 * The form built last is remembered in current, where the message box finds it without being
 * passed one.
 */
#include "form_impl.h"

#include <QCoreApplication>

#include "fonts.h"
#include "icon.h"
#include "layout.h"
#include "window/form.h"

namespace window {
namespace {

FormImpl* current = nullptr;

QPushButton& MakeButton(QWidget& window)
{
    auto* button = new QPushButton(QString::fromUtf8(kCommand1Caption), &window);  // owned by the window
    button->setGeometry(layout::kCommand1);  // on title, which title's surface keeps
    button->setFont(GameFont(layout::kCommand1Points, false));
    button->setFocusPolicy(Qt::NoFocus);
    return *button;
}

} // namespace

// Initialisation follows the declaration order in the class: widget_ comes before the button and
// the surfaces because they take it, and it is destroyed after the surfaces that refer to it.
FormImpl::FormImpl(Form& form)
    : form_(form),
      widget_(std::make_unique<FormWidget>(*this)),
      command1_(&MakeButton(*widget_)),
      formSurface_(*widget_, QRect(QPoint(0, 0), layout::kClientSize), layout::kPixels,
                   GameFont(layout::kFormPoints, false), Qt::black),
      titleSurface_(*widget_, layout::kTitle, layout::kPixels, GameFont(layout::kTitlePoints, false), Qt::black),
      card1Surface_(*widget_, layout::kCard1, layout::kTwipsPerPixel, GameFont(layout::kCardPoints, true), Qt::white),
      card2Surface_(*widget_, layout::kCard2, layout::kTwipsPerPixel, GameFont(layout::kCardPoints, true), Qt::white)
{
    current = this;
    widget_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
    widget_->setWindowTitle(QString::fromUtf8(layout::kCaption));
    widget_->setWindowIcon(GameIcon());
    widget_->setFixedSize(layout::kClientSize);
    widget_->setFocusPolicy(Qt::StrongFocus);
    // Card 1 was laid out last, so it lies above card 2; title lies above both, so the title and help
    // screens never show a card.
    widget_->Show({&formSurface_, &card2Surface_, &card1Surface_, &titleSurface_});
    titleSurface_.Carry(*command1_);
    widget_->DrawBelowRatioOne(*command1_);

    // The filter hangs on the application object, which must therefore exist before a form is
    // made.
    QCoreApplication::instance()->installNativeEventFilter(&xEvents_);
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(command1_, &QPushButton::clicked, [this] { Deliver([this] { form_.Command1_Click(); }); });
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
        // A timeout that comes with Timer1's interval at zero does not reach the game.
        if (form_.Timer1.Interval() > 0)
            Deliver([this] { form_.Timer1_Timer(); });
    });
}

void FormImpl::ScreenChanged()
{
    const qreal ratio = widget_->devicePixelRatioF();
    for (SurfaceImpl* surface : {&formSurface_, &titleSurface_, &card1Surface_, &card2Surface_})
        surface->SetRatio(ratio);
}

FormImpl* FormImpl::Current()
{
    return current;
}

FormImpl::~FormImpl()
{
    // A form built later may have taken the place; its pointer is then left alone.
    if (current == this)
        current = nullptr;
}

} // namespace window
