#pragma once

#include <QWidget>

namespace window {

class NativeWindow;

// The top-level window: paints every surface from its image, the first at the bottom, and hands the
// window's events to the form.
class FormWidget : public QWidget {
public:
    explicit FormWidget(NativeWindow& form);

    // The button on title: below a ratio of 1 the window draws it instead of the toolkit.
    void DrawBelowRatioOne(QWidget& button);

    // Puts the window in the middle of the screen: the client area at first, the whole frame once a
    // window manager has drawn one and told its size.
    void Centre();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    NativeWindow& form_;
    bool frameCentred_ = false;
    QWidget* drawnButton_ = nullptr;
    bool renderingButton_ = false;
};

} // namespace window
