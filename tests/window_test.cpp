// The window layer: the window itself, its surfaces, the timer, key delivery and the value functions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>

#include <cmath>
#include <functional>

#include <game/screens.h>
#include <window/form.h>
#include <window/random.h>

#include <window/inspect.h>

#include "forms.h"
#include "pixels.h"

namespace {

using testing_support::BoundsOf;
using testing_support::ShownBox;
using window::SurfaceImage;
using testing_support::Pixel;
using window::RGB;

// Colours in the form Pixel returns them, red in the highest of three bytes: kLineRed, 0xFF6464,
// is what RGB(255, 100, 100) leaves on a surface.
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kLineRed = 0xFF6464;

// A form that records what reaches it, with no game behind it.
class RecordingForm final : public window::Form {
public:
    void Form_Load() override { ++loads; }
    // Codes are kept in order of arrival, so comparing the whole vector catches a missing, extra
    // or misplaced key.
    void Form_KeyDown(short& KeyCode, short&) override { downs.push_back(KeyCode); }
    void Form_KeyUp(short& KeyCode, short&) override { ups.push_back(KeyCode); }
    void Command1_Click() override { ++clicks; }
    void Timer1_Timer() override
    {
        // Counted before onTick runs, so a handler sees its own tick included: ticks is 1 inside
        // the first one.
        ++ticks;
        if (onTick)
            onTick();
    }

    int loads = 0, clicks = 0, ticks = 0;
    std::vector<short> downs, ups;
    // Empty until a test sets it; calling an empty std::function throws, hence the check in
    // Timer1_Timer.
    std::function<void()> onTick;
};

// Keeps handling events until the time is up. Called from inside a tick it runs a nested event
// loop, which gives other due timers their chance to enter.
void Spin(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The columns of the image that hold anything but the background colour.
std::pair<int, int> InkColumns(const QImage& image, unsigned background)
{
    // Starting values that any ink replaces: an image of pure background gives {width, -1}, so
    // callers test second against -1 for "nothing drawn".
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pixel(image, x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// Equal minimum and maximum sizes are what keep the user from resizing the window.
TEST(Window, IsAFixedClientAreaWithCaptionAndCloseButtonOnly)
{
    RecordingForm form;
    form.Show();
    QWidget& widget = window::WindowWidget(form);
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(widget.size(), QSize(205, 273));
    EXPECT_EQ(widget.minimumSize(), QSize(205, 273));
    EXPECT_EQ(widget.maximumSize(), QSize(205, 273));
    EXPECT_EQ(widget.windowTitle(), QString::fromUtf8("ぱるけむ2 ver1.10"));
    const Qt::WindowFlags flags = widget.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // A missing icon would give an empty pixmap, and one with only smaller pictures a smaller
    // pixmap.
    EXPECT_EQ(widget.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

TEST(Window, LoadRunsBeforeTheWindowIsShown)
{
    // The form looks at its own widget from within Form_Load. shownAtLoad starts as true, so the
    // test also fails if Form_Load never runs.
    struct LoadForm final : window::Form {
        void Form_Load() override { shownAtLoad = window::WindowWidget(*this).isVisible(); }
        void Form_KeyDown(short&, short&) override {}
        void Form_KeyUp(short&, short&) override {}
        void Command1_Click() override {}
        void Timer1_Timer() override {}
        bool shownAtLoad = true;
    } form;
    form.Show();
    EXPECT_FALSE(form.shownAtLoad);
    EXPECT_TRUE(window::WindowWidget(form).isVisible());
}

TEST(Values, NumbersAsTheyArePrintedAndJoined)
{
    struct Case {
        double number;
        const char* printed;
    };
    // A whole number prints without a decimal point, and a number that is not negative has a blank
    // where the minus would stand.
    for (const Case& c : {Case{7, " 7 "}, Case{7.0, " 7 "}, Case{0, " 0 "}, Case{12, " 12 "}, Case{-3, "-3 "},
                          Case{2.5, " 2.5 "}})
        EXPECT_EQ(window::PrintedNumber(c.number), c.printed) << c.number;
    // NumberText is the form for joining: the blank in front stays and separates word and number,
    // the one behind is gone.
    EXPECT_EQ(window::NumberText(0), " 0");
    EXPECT_EQ("SCORE" + window::NumberText(12), "SCORE 12");
}

TEST(Values, FloorTakesTheGreaterWholeNumberBelow)
{
    EXPECT_EQ(window::Floor(-0.4), -1);
    EXPECT_EQ(window::Floor(9.99), 9);
    EXPECT_EQ(window::Floor(2.9), 2);
    // These differ from C++ division, which cuts toward zero: -20 / 25 would be 0 and -26 / 25
    // would be -1. Exact multiples such as -25 are not moved further down.
    EXPECT_EQ(window::FloorDiv(-20, 25), -1);
    EXPECT_EQ(window::FloorDiv(-25, 25), -1);
    EXPECT_EQ(window::FloorDiv(-26, 25), -2);
    EXPECT_EQ(window::FloorDiv(150, 25), 6);
}

TEST(Values, RandomNeverReachesOneNorADigitTen)
{
    // The largest input is the risky one, since a float cannot hold 0xFFFFFFFF and rounds it to
    // 2^32. Scaled carelessly that gives 1.0, and times ten the digit 10.
    const float top = window::random::UnitFromBits(0xFFFFFFFFU);
    EXPECT_LT(top, 1.0F);
    EXPECT_EQ(window::Floor(top * 10.0), 9);
    EXPECT_EQ(window::random::UnitFromBits(0), 0.0F);

    // Fed digits are served before generated ones, so leftovers from another test would displace
    // the seeded sequence.
    window::random::ClearFeed();
    window::random::FixSeed(42);
    window::SeedRandom();
    std::array<int, 10> seen{};
    for (int i = 0; i < 10000; ++i) {
        const float r = window::NextRandom();
        ASSERT_GE(r, 0.0F);
        ASSERT_LT(r, 1.0F);
        // Safe as an index only for r in [0, 1), which the two assertions above establish: 0.99
        // counts in slot 9, 1.0 would fall past the end.
        ++seen[static_cast<std::size_t>(window::Floor(r * 10.0))];
    }
    // 10000 draws over ten digits make 1000 each; a count from 850 to 1150 passes.
    for (const int count : seen)
        EXPECT_NEAR(count, 1000, 150);  // evenly spread
    // The seed lives outside the test, so it is given back before other tests draw numbers.
    window::random::FixSeed(std::nullopt);
}

TEST(Values, FixedSeedReplaysAndFedDigitsComeFirst)
{
    window::random::ClearFeed();
    window::random::FixSeed(7);
    window::SeedRandom();
    const float first = window::NextRandom();
    // Seeding a second time with the same fixed seed goes back to the start of the sequence.
    window::SeedRandom();
    EXPECT_EQ(window::NextRandom(), first);
    // Each fed digit comes back as a number in [0, 1) whose tenfold rounds down to that digit, in
    // the order fed, although a seed is fixed as well.
    window::random::FeedDigits({4, 0, 9});
    EXPECT_EQ(window::Floor(window::NextRandom() * 10.0), 4);
    EXPECT_EQ(window::Floor(window::NextRandom() * 10.0), 0);
    EXPECT_EQ(window::Floor(window::NextRandom() * 10.0), 9);
    window::random::FixSeed(std::nullopt);
}

TEST(Surfaces, AReprintWipesTheTextBeneathIt)
{
    // One form prints over older text, the other prints the final text once; if anything of the
    // older text survived, the two images would differ.
    RecordingForm reprinted, fresh;
    for (window::Form* form : {static_cast<window::Form*>(&reprinted), static_cast<window::Form*>(&fresh)})
        form->FontSize = 10;
    reprinted.Print("SCORE" + window::NumberText(9));
    // Printing moves the position on, so both coordinates go back to 0 to make the second text
    // start where the first did.
    reprinted.CurrentX = reprinted.CurrentY = 0;
    reprinted.Print("SCORE" + window::NumberText(10));
    fresh.Print("SCORE" + window::NumberText(10));
    EXPECT_EQ(window::SurfaceImage(reprinted), window::SurfaceImage(fresh));

    reprinted.card(1).CurrentX = -50;
    reprinted.card(1).Print(8);
    reprinted.card(1).CurrentX = -50;
    reprinted.card(1).CurrentY = 0;
    reprinted.card(1).Print(3);
    fresh.card(1).CurrentX = -50;
    // A double here and an int on the other card: 3 and 3.0 must print alike.
    fresh.card(1).Print(3.0);
    EXPECT_EQ(window::SurfaceImage(reprinted.card(1)), window::SurfaceImage(fresh.card(1)));
    // Two empty cards would be equal too, so this makes sure that something was compared.
    EXPECT_NE(InkColumns(window::SurfaceImage(fresh.card(1)), kWhite).second, -1) << "the 3 is drawn";
}

// There are 15 twips to a pixel, so -50 is a shift of 3.33 pixels. Both prints are measured by
// their leftmost inked column, and whole pixels allow a difference of 3 or 4.
TEST(Surfaces, CardPositionIsInTwips)
{
    RecordingForm form;
    form.card(2).Print(7);
    const int atZero = InkColumns(window::SurfaceImage(form.card(2)), kWhite).first;
    // The background is set again to clear the first 7, so that the second is measured alone.
    form.card(2).SetBackColor(RGB(255, 255, 255));
    form.card(2).CurrentX = -50;  // 3 1/3 pixels left
    form.card(2).CurrentY = 0;
    form.card(2).Print(7);
    const int atMinus50 = InkColumns(window::SurfaceImage(form.card(2)), kWhite).first;
    EXPECT_GE(atZero - atMinus50, 3);
    EXPECT_LE(atZero - atMinus50, 4);
    EXPECT_GT(atMinus50, 0) << "the leading blank comes before the digit";
    EXPECT_EQ(form.card(2).CurrentX, 0) << "a new line";
    // The expected height is 26 pixels, or 390 twips, with two pixels of leeway: 360 to 420.
    EXPECT_NEAR(form.card(2).CurrentY, 15 * 26, 15 * 2) << "one line of the 24-pixel face, in twips";
}

TEST(Surfaces, TransparentTextLeavesTheWhiteCopyBelowAndRight)
{
    RecordingForm form;
    window::Panel& title = form.title;
    title.FontSize = 30;
    // The white copy goes first, two pixels right and down, so that the red one lies over it. In
    // the opposite order white would cover parts of the red.
    title.CurrentX = 12;
    title.CurrentY = 52;
    title.ForeColor = RGB(255, 255, 255);
    title.Print("ぱるけむ２");
    title.CurrentX = 10;
    title.CurrentY = 50;
    title.ForeColor = RGB(255, 0, 0);
    title.Print("ぱるけむ２");
    const QImage image = window::SurfaceImage(title);
    // Looks only at rows 40 to 109, the band that holds this text.
    const QRect area(0, 40, 205, 70);
    const QRect red = BoundsOf(image, kRed, area), white = BoundsOf(image, kWhite, area);
    ASSERT_FALSE(red.isEmpty());
    // The offset of the corners equals the offset of the two print positions, 12 - 10 and 52 - 50.
    // It holds only if the red text leaves the white pixels around its strokes alone.
    EXPECT_EQ(white.bottomRight(), red.bottomRight() + QPoint(2, 2));
}

TEST(Surfaces, BoxesAndLinesCoverWholePixelsAndAreClipped)
{
    RecordingForm form;
    // Runs to x = 300 on a surface 205 wide, so the part past the edge has to be cut off without
    // harm to the rest.
    form.Line(0, 124, 300, 124, RGB(255, 100, 100));
    // Starts at row 126, clear of the line at 124 and of row 125, which is checked below.
    form.Line(50, 126, 74, 300, RGB(0, 0, 0), window::LineShape::Box);
    QImage image = window::SurfaceImage(form);
    EXPECT_EQ(image.size(), QSize(205, 273));
    // Rows 123 and 125 must stay black along the whole width: the line is one pixel thick and has
    // no softened edges.
    for (int x = 0; x < 205; ++x) {
        EXPECT_EQ(Pixel(image, x, 124), kLineRed) << x;
        EXPECT_EQ(Pixel(image, x, 123), kBlack) << x;
        EXPECT_EQ(Pixel(image, x, 125), kBlack) << x;
    }

    form.Line(0, 126, 300, 300, RGB(255, 255, 255), window::LineShape::Box);  // white border, black inside
    image = window::SurfaceImage(form);
    EXPECT_EQ(Pixel(image, 0, 126), kWhite);
    // The right and bottom borders are at 300, so the last visible pixel, 204 across and 272 down,
    // belongs to the inside of the box.
    EXPECT_EQ(Pixel(image, 204, 272), kBlack) << "the border lies outside the client area";
    EXPECT_EQ(Pixel(image, 100, 200), kBlack);

    form.Line(0, 0, 300, 300, RGB(0, 0, 0), window::LineShape::Box);
    image = window::SurfaceImage(form);
    // The bounds of the black pixels are the whole image, so black reaches all four edges though
    // the box runs past two of them.
    EXPECT_EQ(BoundsOf(image, kBlack, image.rect()), image.rect());
}

TEST(Surfaces, BackColorAndClsEraseButLeaveTheButton)
{
    RecordingForm form;
    form.Show();
    form.title.SetBackColor(RGB(0, 0, 0));
    form.title.CurrentX = 5;
    form.title.CurrentY = 5;
    form.title.Print("text");
    // Proves there is text to erase; without it the empty result after Cls would show nothing.
    ASSERT_NE(InkColumns(window::SurfaceImage(form.title), kBlack).second, -1);
    form.title.Cls();
    EXPECT_EQ(InkColumns(window::SurfaceImage(form.title), kBlack).second, -1);
    // Cls also sends the print position home, so the next text starts in the corner.
    EXPECT_EQ(form.title.CurrentX, 0);
    EXPECT_EQ(form.title.CurrentY, 0);

    // The button is a widget of its own and not part of the drawn surface, so erasing the surface
    // must leave it visible and working.
    QPushButton* button = &window::Command1Button(form);
    EXPECT_TRUE(button->isVisible());
    button->click();
    EXPECT_EQ(form.clicks, 1);
    form.title.SetVisible(false);
    // Qt counts a widget as visible only if its parents are, so hiding the panel is enough; the
    // button itself is not touched.
    EXPECT_FALSE(button->isVisible()) << "hidden with its panel";
}

TEST(Surfaces, PanelsAboveTheClientAreaDoNotShow)
{
    RecordingForm form;
    form.Show();
    // With the title panel hidden, the pixel read below can only come from the card or from what
    // lies behind it.
    form.title.SetVisible(false);
    struct Case {
        int top;
        bool bottomRowShows;
    };
    // The card is 25 pixels high. At top -25 its rows are -25 to -1, all outside; at -24 its last
    // row is row 0 and shows.
    for (const Case& c : {Case{-200, false}, Case{-25, false}, Case{-24, true}}) {
        form.card(1).Move(25, c.top);
        const QImage screen = window::Screen(form);
        // The card's left edge is at 25, so x = 30 is five pixels inside it.
        EXPECT_EQ(Pixel(screen, 30, 0) == kWhite, c.bottomRowShows) << c.top;
    }
}

TEST(Timer, IntervalZeroStopsAtOnceEvenFromInsideATick)
{
    RecordingForm form;
    form.Show();
    form.Timer1.SetInterval(1);
    EXPECT_EQ(window::TimerPeriod(form), 16) << "a 1 ms interval ticks at the shortest period";
    // At most 500 rounds of 10 ms, about five seconds, but normally over at the third tick; a slow
    // machine delays the test without failing it.
    for (int spins = 0; spins < 500 && form.ticks < 3; ++spins)
        Spin(10);
    EXPECT_GE(form.ticks, 3) << "ticks come";  // their rate is measured by bench/tick_period

    // The handler stops the timer and then runs events for 40 ms, more than two periods of 16 ms.
    // If the stop waited for the handler to return, a second tick would enter here.
    form.onTick = [&] {
        form.Timer1.SetInterval(0);
        Spin(40);  // a tick falls due meanwhile
    };
    // Read after onTick is set but before events run again, so the single tick allowed is the one
    // that stops the timer.
    const int before = form.ticks;
    // Long enough for about six periods, so a timer still running would show up in the count.
    Spin(100);
    EXPECT_EQ(form.ticks, before + 1);
    EXPECT_EQ(form.Timer1.Interval(), 0);
}

TEST(Timer, NoTickEntersWhileAMessageBoxWaits)
{
    RecordingForm form;
    form.Show();
    int insideTick = 0, mostInside = 0;
    QString boxTitle, boxText;
    form.onTick = [&] {
        // insideTick goes up on entry and down on leaving, so it is the number of handlers running
        // at once. A tick entering during the box would make it 2, and mostInside keeps that peak.
        mostInside = std::max(mostInside, ++insideTick);
        // Only the first tick opens a box; a later one would still be counted by ticks.
        if (form.ticks == 1) {
            // Has to be set up before the box, since ShowMessageBox does not return until the box
            // closes. In 150 ms about nine periods of 16 ms pass with the box open.
            QTimer::singleShot(150, [&] {
                auto* box = ShownBox();
                ASSERT_NE(box, nullptr);
                boxTitle = box->windowTitle();
                boxText = box->text();
                // Closing the box is what lets the waiting ShowMessageBox call, and with it the
                // first tick, go on.
                box->accept();
            });
            window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, "GAME OVER");
            // Stops the timer before the tick ends, so any second tick counted must be one that
            // fell due during the box.
            form.Timer1.SetInterval(0);
        }
        --insideTick;
    };
    form.Timer1.SetInterval(1);
    Spin(300);
    EXPECT_EQ(form.ticks, 1) << "ticks that fell due while the box was open are dropped";
    EXPECT_EQ(mostInside, 1);
    EXPECT_EQ(boxTitle, "GAME OVER");
    EXPECT_EQ(boxText, "SCORE 3");
}

// One key event as the window system would deliver it. The time and the repeat flag are separate
// because a repeat can come without the flag, recognisable only by a release and a press with the
// same timestamp.
struct KeyStep {
    QEvent::Type type;
    int key;
    unsigned long timestamp;
    bool autoRepeat;
};

// sendEvent delivers each step at once, and the event loop runs only after the last one. Nothing
// queued can therefore come between a release and the press that follows it.
void Send(window::Form& form, const std::vector<KeyStep>& steps)
{
    for (const KeyStep& step : steps) {
        QKeyEvent event(step.type, step.key, Qt::NoModifier, QString(), step.autoRepeat);
        event.setTimestamp(step.timestamp);
        QCoreApplication::sendEvent(&window::WindowWidget(form), &event);
    }
    QCoreApplication::processEvents();
}

// The presses at 100, 130 and 160 each give a down. The releases at 130 and 160 are followed by a
// press at the same instant and give no up; the one at 190 stands alone and does.
TEST(WindowKeys, AHeldKeyGivesRepeatedDownsAndOneUp)
{
    RecordingForm form;
    form.Show();
    Send(form, {
                   {QEvent::KeyPress, Qt::Key_X, 100, false},
                   {QEvent::KeyRelease, Qt::Key_X, 130, true},  // flagged repeat
                   {QEvent::KeyPress, Qt::Key_X, 130, true},
                   {QEvent::KeyRelease, Qt::Key_X, 160, false},  // unflagged repeat: same instant
                   {QEvent::KeyPress, Qt::Key_X, 160, false},
                   {QEvent::KeyRelease, Qt::Key_X, 190, false},  // the real release
               });
    EXPECT_EQ(form.downs, (std::vector<short>{88, 88, 88}));
    EXPECT_EQ(form.ups, (std::vector<short>{88}));
}

// Letters use the code of their capital, Z being 90, and the arrows 37 and 39. A key without a
// code of its own, here the exclamation mark, still arrives, as 255.
TEST(WindowKeys, VirtualKeyCodes)
{
    RecordingForm form;
    form.Show();
    Send(form, {{QEvent::KeyPress, Qt::Key_Left, 1, false},
                {QEvent::KeyPress, Qt::Key_Right, 2, false},
                {QEvent::KeyPress, Qt::Key_Z, 3, false},
                {QEvent::KeyPress, Qt::Key_Space, 4, false},
                {QEvent::KeyPress, Qt::Key_Return, 5, false},
                {QEvent::KeyPress, Qt::Key_Exclam, 6, false}});
    EXPECT_EQ(form.downs, (std::vector<short>{37, 39, 90, 32, 13, 255}));
}

// Under any layout a letter key gives its Latin capital: the layout's own where it writes Latin, else
// the first Latin layout's letter on that physical key, else the US letter there. Scan codes are XKB
// keycodes: 52 is the key left of X's, where US has Z.
TEST(WindowKeys, LetterKeysOfEveryLayout)
{
    // key is what the active layout produces, scanCode the physical key, and code what the game
    // must receive.
    struct Case {
        const char* name;
        const char* layouts;
        int key;
        quint32 scanCode;
        short code;
    };
    // The German rows tell the rules apart: physical key 29 is Y on a US keyboard but Z on a
    // German one, so 90 shows that the Latin layout in the list goes before the US fallback.
    // AzertyZ does the same for the layout's own letter: key 25 is W in US, yet the result is 90.
    for (const Case& c : {
             Case{"RussianZKey", "ru", 0x42F, 52, 90},              // Я
             Case{"RussianXKey", "ru", 0x427, 53, 88},              // Ч
             Case{"RussianWithUsFirst", "us,ru", 0x42F, 52, 90},
             Case{"GermanBeforeRussian", "de,ru", 0x41D, 29, 90},   // Н, on German's Z
             Case{"GermanYBeforeRussian", "de,ru", 0x42F, 52, 89},  // Я, on German's Y
             Case{"GreekXKey", "gr", 0x3A7, 53, 88},                // Χ
             Case{"AzertyZ", "fr", Qt::Key_Z, 25, 90},              // the layout's letter wins
             Case{"AzertyW", "fr", Qt::Key_W, 52, 87},
             Case{"NoLatinLetterAnywhere", "ru", 0x425, 34, 255},  // Х, on US's [
             Case{"ArrowsKeepTheirCode", "ru", Qt::Key_Left, 113, 37},
         }) {
        SCOPED_TRACE(c.name);
        RecordingForm form;
        window::UseKeyboardLayouts(form, c.layouts);
        form.Show();
        // Built here rather than through Send, because KeyStep carries no scan code and this
        // constructor does.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.scanCode, 0, 0);
        QCoreApplication::sendEvent(&window::WindowWidget(form), &press);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, c.scanCode, 0, 0);
        QCoreApplication::sendEvent(&window::WindowWidget(form), &release);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.downs, std::vector<short>{c.code});
        // The release must translate to the same code as the press, or the game could not match
        // the two.
        EXPECT_EQ(form.ups, std::vector<short>{c.code});
    }
}

TEST(WindowKeys, NothingReachesTheGameWhileKeyPreviewIsOff)
{
    RecordingForm form;
    form.Show();
    Send(form, {{QEvent::KeyPress, Qt::Key_Left, 1, false}});
    // Switched while Left is held, so its release falls into the time when keys are not passed on
    // and is lost to the form.
    form.KeyPreview = false;
    Send(form, {{QEvent::KeyRelease, Qt::Key_Left, 2, false},  // pressed while on, released while off
                {QEvent::KeyPress, Qt::Key_Right, 3, false},
                {QEvent::KeyRelease, Qt::Key_Right, 4, false}});
    EXPECT_EQ(form.downs, (std::vector<short>{37}));
    EXPECT_TRUE(form.ups.empty());
}

// Held keys whose releases will go to another window are released when the focus goes, as any release is.
TEST(NotInFront, KeysDownWhenTheFocusGoesAreReleased)
{
    // ups is the full list expected after the focus goes. Left is released beforehand with
    // KeyPreview on, so 37 is in both; X is still held, and its 88 comes only if KeyPreview is on.
    struct Case {
        const char* name;
        bool keyPreview;
        std::vector<short> ups;
    };
    for (const Case& c : {Case{"KeyPreviewOn", true, {37, 88}}, Case{"KeyPreviewOff", false, {37}}}) {
        SCOPED_TRACE(c.name);
        RecordingForm form;
        form.Show();
        Send(form, {{QEvent::KeyPress, Qt::Key_X, 1, false},
                    {QEvent::KeyPress, Qt::Key_Left, 2, false},
                    {QEvent::KeyRelease, Qt::Key_Left, 3, false}});
        form.KeyPreview = c.keyPreview;
        // Sent straight to the widget, so the test needs no second window and no window manager.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&window::WindowWidget(form), &deactivate);
        EXPECT_EQ(form.ups, c.ups) << "Left's own release, then X's when the focus went";
        // X no longer counts as held after the first deactivation, so a second one adds nothing.
        QCoreApplication::sendEvent(&window::WindowWidget(form), &deactivate);
        EXPECT_EQ(form.ups, c.ups) << "released once";
    }
}

// The box takes the keyboard only from the game itself: from another program it opens behind the work.
TEST(NotInFront, TheGameOverBoxTakesTheFocusOnlyFromTheGame)
{
    for (const bool gameInFront : {true, false}) {
        SCOPED_TRACE(gameInFront ? "game in front" : "another window in front");
        RecordingForm form;
        form.Show();
        QWidget other;
        other.show();
        QApplication::setActiveWindow(gameInFront ? &window::WindowWidget(form) : &other);
        // Activation arrives through events and may take a while, so this waits up to 100 rounds
        // of 10 ms for the wanted state.
        for (int spins = 0; spins < 100 && window::WindowWidget(form).isActiveWindow() != gameInFront; ++spins)
            Spin(10);
        ASSERT_EQ(window::WindowWidget(form).isActiveWindow(), gameInFront);

        // Starts as the opposite of the expected value, so the test fails if the callback never
        // gets to read the box.
        bool withoutActivating = !gameInFront;
        QTimer::singleShot(50, [&] {
            QMessageBox* box = ShownBox();
            ASSERT_NE(box, nullptr);
            // With this attribute Qt shows a window without making it the active one, which leaves
            // the keyboard where it was.
            withoutActivating = box->testAttribute(Qt::WA_ShowWithoutActivating);
            box->accept();
        });
        window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, "GAME OVER");
        EXPECT_EQ(withoutActivating, !gameInFront);
    }
}

// A Return held at the end of a game: its repeats neither close the box nor, once a fresh press has
// closed it, start the next game; the key's next fresh press reaches the game as before.
TEST(GameOverBox, AHeldReturnNeitherSkipsTheBoxNorStartsAGame)
{
    RecordingForm form;
    form.Show();
    bool openAfterRepeats = false;
    QTimer::singleShot(50, [&] {
        QWidget* box = ShownBox();
        ASSERT_NE(box, nullptr);
        // Keys go to the widget in the box that has the focus, as real ones would, or to the box
        // itself if none has.
        QWidget* target = box->focusWidget() ? box->focusWidget() : box;
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the press as an automatic repeat; the fresh press further
            // down is built without it.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(target, &repeat);
        }
        // Read between the repeats and the fresh press, the only moment that tells which of them
        // closed the box.
        openAfterRepeats = ShownBox() == box;
        QKeyEvent fresh(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &fresh);
    });
    window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, "GAME OVER");
    EXPECT_TRUE(openAfterRepeats);

    // The form never saw this Return go down, since the box took the press, but must still treat
    // these as the tail of a held key.
    Send(form, {{QEvent::KeyPress, Qt::Key_Return, 10, true}, {QEvent::KeyPress, Qt::Key_Return, 11, true}});
    EXPECT_TRUE(form.downs.empty()) << "the repeats of the Return that closed the box";
    // The release at 12 ends the hold. After it the press at 20 counts, and so does its repeat at
    // 21, which makes two downs of 13.
    Send(form, {{QEvent::KeyRelease, Qt::Key_Return, 12, false},
                {QEvent::KeyPress, Qt::Key_Return, 20, false},
                {QEvent::KeyPress, Qt::Key_Return, 21, true}});
    EXPECT_EQ(form.downs, (std::vector<short>{13, 13})) << "a fresh press and its own repeat";
}

// The GAME OVER box, closed as soon as it shows by the given hand.
void ShowBoxClosedBy(const std::function<void(QMessageBox&)>& close)
{
    QTimer::singleShot(50, [&] {
        auto* box = ShownBox();
        ASSERT_NE(box, nullptr);
        close(*box);
    });
    window::ShowMessageBox("SCORE 3", window::MessageBoxButtons::OkOnly, "GAME OVER");
}

// Regression: X held until the game ended, the box closed with the mouse: X's next repeat reached the
// game and started a new game, the score barely seen. However the box closes, a key held through it
// acts again only when pressed afresh.
TEST(GameOverBox, RegressionAKeyHeldThroughTheBoxActsOnlyWhenPressedAfresh)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> close;
    };
    // Two ways out of the box that involve no key: its button, and the window frame.
    for (const Case& c : {Case{"OkClicked", [](QMessageBox& box) { box.buttons().first()->click(); }},
                          Case{"ClosedByItsFrame", [](QMessageBox& box) { box.close(); }}}) {
        SCOPED_TRACE(c.name);
        RecordingForm form;
        form.Show();
        // X goes down before the box opens and is not released, so it is held all through it.
        Send(form, {{QEvent::KeyPress, Qt::Key_X, 100, false}});
        ShowBoxClosedBy(c.close);

        // Drops the first press, so that downs holds only what arrives after the box.
        form.downs.clear();
        // Both kinds of repeat are tried: one with the flag, and a release and press sharing the
        // time 230.
        Send(form, {{QEvent::KeyPress, Qt::Key_X, 200, true},  // flagged repeat
                    {QEvent::KeyRelease, Qt::Key_X, 230, false},  // unflagged repeat: same instant
                    {QEvent::KeyPress, Qt::Key_X, 230, false}});
        EXPECT_TRUE(form.downs.empty()) << "X's repeats after the box";
        // The release at 300 and the press at 400 lie apart in time, so this is a new stroke and
        // must reach the game.
        Send(form, {{QEvent::KeyRelease, Qt::Key_X, 300, false}, {QEvent::KeyPress, Qt::Key_X, 400, false}});
        EXPECT_EQ(form.downs, (std::vector<short>{88})) << "a fresh press";
    }
}

// X repeats a held key as a release and a press at one instant; the box may close between the two.
TEST(GameOverBox, RegressionARepeatSplitByTheBoxClosingStartsNoGame)
{
    RecordingForm form;
    form.Show();
    Send(form, {{QEvent::KeyPress, Qt::Key_X, 100, false}});
    // The release half of the repeat goes to the box, which then closes; the press half, with the
    // same time 150, is left for the form.
    ShowBoxClosedBy([](QMessageBox& box) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier);
        release.setTimestamp(150);
        QCoreApplication::sendEvent(&box, &release);
        box.buttons().first()->click();
    });
    // The form is told of the lost focus as well. Held keys are released by that, yet the presses
    // below must not pass as fresh.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window::WindowWidget(form), &deactivate);

    form.downs.clear();
    // The press at 150 has no repeat flag. Only its time, equal to that of the release the box
    // received, shows that it continues a held key.
    Send(form, {{QEvent::KeyPress, Qt::Key_X, 150, false}, {QEvent::KeyPress, Qt::Key_X, 160, true}});
    EXPECT_TRUE(form.downs.empty()) << "the press half of the repeat, and the next repeat";
}

// Texts laid out in the game's face must have a glyph for every character: glyph 0 is the blank box.
TEST(Fonts, EveryScreenTextHasItsGlyphs)
{
    // Each text is paired with whether it is set in bold; the digits are tried in both weights.
    std::vector<std::pair<std::string, bool>> texts = {
        {game::kHelpCaption, false}, {game::kBackCaption, false}, {"SCORE 0123456789", false}, {" 0123456789 ", true}};
    for (const game::TitleRow& row : game::kTitleScreen)
        texts.emplace_back(row.text, false);
    for (const game::HelpRow& row : game::kHelpScreen)
        texts.emplace_back(row.text, false);
    RecordingForm form;
    // The form is needed only for the window's title, which is checked along with the screen
    // texts.
    texts.emplace_back(window::WindowWidget(form).windowTitle().toStdString(), false);
    for (const auto& [text, bold] : texts) {
        // Laying the text out is enough to learn which glyphs would be used; nothing is drawn.
        QTextLayout layout(QString::fromUtf8(text), window::GameFont(18, bold));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Qt may take characters that the font lacks from another font, which splits the text into
        // several runs. The family is therefore checked for each run, since a substituted glyph
        // would not be 0.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            EXPECT_TRUE(run.rawFont().familyName().contains("IPA")) << text << ": " << run.rawFont().familyName().toStdString();
            for (const quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0U) << text;
        }
    }
}

} // namespace
