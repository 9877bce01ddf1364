#pragma once
// The window Form1 as the game sees it: its drawing surface, the panels title, card(1) and card(2),
// the button Command1 on title, the timer Timer1, and the five events it delivers.
// The toolkit stays behind these classes.

#include <memory>
#include <string>
#include <string_view>

#include "window/geometry.h"
#include "window/message_box.h"
#include "window/random.h"
#include "window/values.h"

namespace window {

class Form;
class FormImpl;
class SurfaceImpl;

// The form as its designer laid it out, told by the game: the window's caption and client size, the
// panels and the button at start-up (in the form's pixels; the button on title), the button's caption,
// and the period the timer really ticks at, whatever shorter period the game asks for.
struct FormDesign {
    std::string_view caption;
    Size clientSize;
    Rect title;
    Rect card1;
    Rect card2;
    Rect command1;
    std::string_view command1Caption;
    int tickPeriodMs;
};

// Ends the backend's FormImpl, which only the backend knows whole.
struct FormImplDeleter {
    void operator()(FormImpl* impl) const;
};

// A surface that keeps an image of what is drawn on it. Positions are in the surface's own
// unit (pixels on Form1 and title, twips on the cards); reals, and may lie outside it.
class Surface {
public:
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    float CurrentX = 0;
    float CurrentY = 0;
    float FontSize = 0;  // points
    Colour ForeColor = 0;
    bool FontTransparent = false;

    // Writes one item with the top-left of its line box at (CurrentX, CurrentY), then starts a new line:
    // CurrentX 0, CurrentY one line lower.
    void Print(std::string_view text);
    void Print(double number);

protected:
    explicit Surface(SurfaceImpl& impl);
    ~Surface() = default;

private:
    void NewLine(double lineHeight);
    friend SurfaceImpl& ImplOf(Surface& surface);
    friend const SurfaceImpl& ImplOf(const Surface& surface);
    SurfaceImpl& surface_;
};

// A picture panel lying on Form1; Move, Width and Height are in Form1's pixels.
class Panel : public Surface {
public:
    explicit Panel(SurfaceImpl& impl);

    // The game's switch for keeping the image. Here every surface keeps its image always, as True asks;
    // the value only records what the game set.
    bool AutoRedraw = true;

    void Move(float left, float top);
    void SetWidth(float width);
    void SetHeight(float height);
    void SetVisible(bool visible);
    bool Visible() const;
    // Takes the colour and fills the whole image with it.
    void SetBackColor(Colour colour);
    // Fills the image with BackColor and puts CurrentX, CurrentY at 0; the button stays.
    void Cls();
};

class Button {
public:
    Button(FormImpl& form, std::string_view caption);
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // The text last set, as set: the button may show it otherwise.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

private:
    FormImpl& form_;
    std::string caption_;
};

class Timer {
public:
    explicit Timer(FormImpl& form);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int Interval() const { return interval_; }
    // 0 stops at once (no tick after it); a positive value starts a new period from now.
    void SetInterval(int milliseconds);

private:
    FormImpl& form_;
    int interval_ = 0;
};

enum class LineShape { Segment, Box };

namespace detail {
// Holds what lies behind the form; a base, so that it is built before the surfaces that refer into it.
class WithFormImpl {
protected:
    WithFormImpl(Form& form, const FormDesign& design);
    std::unique_ptr<FormImpl, FormImplDeleter> impl_;
};
} // namespace detail

// Base of the game's form. Construct it after window::Application; Show() raises Form_Load, then shows.
class Form : private detail::WithFormImpl, public Surface {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // One-pixel segment, or a box with both corners included: border in the colour, inside black.
    void Line(float x1, float y1, float x2, float y2, Colour colour, LineShape shape = LineShape::Segment);

    // On: key presses and releases reach Form_KeyDown and Form_KeyUp; off: none does.
    bool KeyPreview = true;

    Panel title;
    Button Command1;
    Timer Timer1;

    Panel& card(int index);  // index 1 or 2

    void Show();

    virtual void Form_Load() = 0;
    // KeyCode: a virtual-key code; 0 on return uses the key up. Shift is not filled in.
    virtual void Form_KeyDown(short& KeyCode, short& Shift) = 0;
    virtual void Form_KeyUp(short& KeyCode, short& Shift) = 0;
    virtual void Command1_Click() = 0;
    virtual void Timer1_Timer() = 0;

protected:
    explicit Form(const FormDesign& design);
    virtual ~Form();

private:
    friend FormImpl& ImplOf(Form& form);

    Panel card1_;
    Panel card2_;
};

// The toolkit's application object; exactly one lives while any Form does.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int Exec();

    struct State;  // the backend's

private:
    std::unique_ptr<State> state_;
};

} // namespace window
