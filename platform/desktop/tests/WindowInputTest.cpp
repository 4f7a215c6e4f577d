/*
 * Sends hand-made Qt events to a window's widget and checks which of the window's handlers run,
 * how often and with what arguments. InputWindow records the handler calls in public members, and
 * its flags choose what the handlers answer, so a test sends events, reads the records and then
 * changes a flag for the next case. sendEvent delivers at once, so the records can be read on the
 * next line. Posted input and the blocking by a modal dialog come through the event loop, so those
 * tests run it before they look.
 */
#include "desktop/KeyCodes.h"
#include "desktop/TypedInput.h"
#include "desktop/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace platform;

namespace {

// The handlers are protected in this class too, so the tests can reach them only by way of events.
// The records add up until a test clears them.
class InputWindow : public Window {
public:
    std::vector<KeyEvent> keys;
    // What onKey answers. True means the key is used up: the Qt event stays accepted and no
    // character follows from it.
    bool useKeys = true;
    int capturesLost = 0;
    std::vector<int> wheels; // vertical deltas
    std::vector<int> horizontalWheels;
    std::vector<RotateGesture> gestures;
    std::vector<POINT> pans;
    std::vector<POINT> setCursorAt;
    Cursor cursorForMoves = Cursor::ofShape(CursorShape::SizeNWSE);
    // With false, onSetCursor sets nothing and the window falls back to the arrow.
    bool answerSetCursor = true;
    std::vector<bool> shown;
    std::u16string chars;
    bool useChars = true;
    std::vector<std::u16string> compositions;

protected:
    // Gets one UTF-16 unit a call, so a character outside the basic plane takes two calls and
    // becomes whole again in chars.
    bool onChar(char16_t unit) override
    {
        chars += unit;
        return useChars;
    }
    // Stores a string built from the view, so the record does not depend on the event's text after
    // the call.
    void onCompositionStart(std::u16string_view preedit) override { compositions.emplace_back(preedit); }
    bool onKey(const KeyEvent& e) override
    {
        keys.push_back(e);
        return useKeys;
    }
    void onCaptureLost() override { ++capturesLost; }
    bool onMouseWheel(bool, int delta, POINT) override
    {
        wheels.push_back(delta);
        return true;
    }
    bool onMouseHorizontalWheel(bool, int delta, POINT) override
    {
        horizontalWheels.push_back(delta);
        return true;
    }
    void onRotateGesture(const RotateGesture& g) override { gestures.push_back(g); }
    void onPan(int dx, int dy) override { pans.push_back({dx, dy}); }
    // Sets the cursor before it answers true, since with that answer the window leaves the choice
    // to the handler.
    bool onSetCursor(POINT p) override
    {
        setCursorAt.push_back(p);
        if (answerSetCursor)
            setCursor(cursorForMoves);
        return answerSetCursor;
    }
    void onShowWindow(bool s) override { shown.push_back(s); }
};

// The event carries no text, so these keys test key handling alone and give no character whatever
// onKey answers.
void SendKey(QWidget& w, QEvent::Type type, int key, bool repeat, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(type, key, mods, QString(), repeat);
    QApplication::sendEvent(&w, &e);
}

void SendMove(QWidget& w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The meaning of value depends on the type: degrees for a rotation, a scale change for a zoom.
// Only the pan here passes a delta. The widget is its own top-level window, so one point serves as
// both the local and the scene position.
void SendNative(QWidget& w, Qt::NativeGestureType type, QPointF at, double value, QPointF delta = {})
{
    QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, at, at, w.mapToGlobal(at), value, delta);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(WindowInput, AHeldKeyGivesRepeatedDownsAndOneUp)
{
    InputWindow window;
    QWidget& w = window.widget();
    SendKey(w, QEvent::KeyPress, Qt::Key_Left, false);
    for (int i = 0; i < 3; ++i) {
        // Qt repeats a held key as a release and a press.
        SendKey(w, QEvent::KeyRelease, Qt::Key_Left, true);
        SendKey(w, QEvent::KeyPress, Qt::Key_Left, true);
    }
    SendKey(w, QEvent::KeyRelease, Qt::Key_Left, false);
    // Two real events and three repeats make five records: the first press, three repeated presses
    // and the last release. The three auto-repeat releases must leave no record, or there would be
    // eight.
    ASSERT_EQ(window.keys.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window.keys[i].kind, KeyEvent::Kind::Down);
        EXPECT_EQ(window.keys[i].key, KEY_LEFT);
        EXPECT_EQ(window.keys[i].repeat, i > 0);
    }
    EXPECT_EQ(window.keys[4].kind, KeyEvent::Kind::Up);
}

TEST(WindowInput, KeysCarryTheSystemsCodesAndModifiers)
{
    // Letters and digits have the codes of their ASCII characters, A being 65 and 7 being 55,
    // while arrows and function keys have numbers unlike Qt's own.
    const struct {
        int qt;
        UINT code;
    } cases[] = {{Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_Delete, 46},
        {Qt::Key_A, 65}, {Qt::Key_7, 55}, {Qt::Key_F5, 116}};
    InputWindow window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // One window serves all cases, so the record of the case before has to go for the size
        // check to hold.
        window.keys.clear();
        SendKey(window.widget(), QEvent::KeyPress, c.qt, false, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(window.keys.size(), 1u);
        EXPECT_EQ(window.keys[0].key, c.code);
        EXPECT_TRUE(window.keys[0].control);
        EXPECT_TRUE(window.keys[0].shift);
    }
    // The handler's answer decides whether Qt passes the key on.
    window.useKeys = false;
    // A Qt event starts out accepted, so a false at the end shows that the window refused it.
    QKeyEvent unused(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&window.widget(), &unused);
    EXPECT_FALSE(unused.isAccepted());
}

TEST(WindowInput, CaptureLostOnlyWhenTakenAwayNotWhenReleased)
{
    // The counters are never reset. Window a ends at 3: once for b's capture, once for the
    // deactivated application and once for the modal dialog.
    InputWindow a;
    InputWindow b;
    a.widget().show();
    b.widget().show();

    a.setCapture();
    Window::releaseCapture();
    EXPECT_EQ(a.capturesLost, 0);

    a.setCapture();
    b.setCapture(); // another capture
    EXPECT_EQ(a.capturesLost, 1);
    EXPECT_EQ(Window::captureWindow(), b.handle());

    // Hiding the holder passes the capture to nobody: the handle reads 0 afterwards and a's count
    // does not move.
    b.show(false); // hidden
    EXPECT_EQ(b.capturesLost, 1);
    EXPECT_EQ(Window::captureWindow(), 0u);

    a.setCapture();
    // This goes to the application object and not to a window, so the capture has to be given up
    // for the application as a whole.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_EQ(a.capturesLost, 2);

    a.setCapture();
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show(); // blocks the capturing window as a modal loop does
    // Lets events that are still pending from the show be handled before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(a.capturesLost, 3);
    EXPECT_EQ(Window::captureWindow(), 0u);
}

TEST(WindowInput, SetCursorComesBeforeEachMoveUnlessCaptured)
{
    InputWindow window;
    window.widget().resize(100, 100);
    SendMove(window.widget(), {10, 20});
    ASSERT_EQ(window.setCursorAt.size(), 1u);
    EXPECT_EQ(window.setCursorAt[0], (POINT {10, 20}));
    EXPECT_EQ(window.cursor(), Cursor::ofShape(CursorShape::SizeNWSE));
    EXPECT_EQ(window.widget().cursor().shape(), Qt::SizeFDiagCursor);

    window.answerSetCursor = false; // not handled: the arrow
    SendMove(window.widget(), {11, 20});
    EXPECT_EQ(window.cursor(), Cursor::ofShape(CursorShape::Arrow));

    window.widget().show();
    window.setCapture();
    // While the window holds the capture, onSetCursor is not asked. The count stays at the 2 of
    // the earlier moves, and the cursor set here survives the move; otherwise the false answer
    // would bring back the arrow.
    window.setCursor(Cursor::ofPicture(CURSOR_ROTATE));
    SendMove(window.widget(), {12, 20});
    EXPECT_EQ(window.setCursorAt.size(), 2u);
    EXPECT_EQ(window.cursor(), Cursor::ofPicture(CURSOR_ROTATE));
    EXPECT_EQ(window.widget().cursor().shape(), Qt::BitmapCursor);
    Window::releaseCapture();
}

TEST(WindowInput, AWheelWithoutVerticalDeltaIsHorizontal)
{
    const struct {
        QPoint angle;
        std::vector<int> vertical;
        std::vector<int> horizontal;
    } cases[] = {
        {{0, 120}, {120}, {}},
        {{0, -240}, {-240}, {}},
        {{-120, 0}, {}, {120}}, // Qt counts a turn to the right as negative
        {{0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        // Folds both axes into one number for the failure message: {0, -240} gives -240 and {-120,
        // 0} gives -120000.
        SCOPED_TRACE(c.angle.x() * 1000 + c.angle.y());
        // A new window for each case, so an empty expected list really means that the handler was
        // not called.
        InputWindow window;
        QWheelEvent e({5, 5}, {5, 5}, {}, c.angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window.widget(), &e);
        EXPECT_EQ(window.wheels, c.vertical);
        EXPECT_EQ(window.horizontalWheels, c.horizontal);
    }
}

TEST(WindowInput, NativeRotationGivesBeginUpdatesAndEndWithTheAngleSinceBegin)
{
    InputWindow window;
    // Comes before the first gesture event, as the window is asked here to report gestures at all.
    window.enableGestures();
    QWidget& w = window.widget();
    SendNative(w, Qt::BeginNativeGesture, {30, 40}, 0);
    SendNative(w, Qt::RotateNativeGesture, {30, 40}, -10); // Qt: degrees clockwise
    // Each event carries only the turn since the one before. The window adds them up and flips the
    // sign: -10 and -20 give 30 degrees, about 0.524 radians, in the second update.
    SendNative(w, Qt::RotateNativeGesture, {31, 40}, -20);
    SendNative(w, Qt::EndNativeGesture, {31, 40}, 0);
    // The first rotation yields both Begin and Update, the second an Update, the end an End. Begin
    // cannot be reported at the native begin, because the zoom below starts the same way and must
    // leave no gesture.
    ASSERT_EQ(window.gestures.size(), 4u);
    EXPECT_EQ(window.gestures[0].kind, RotateGesture::Kind::Begin);
    EXPECT_EQ(window.gestures[0].center, (POINT {30, 40}));
    EXPECT_EQ(window.gestures[1].kind, RotateGesture::Kind::Update);
    EXPECT_NEAR(window.gestures[1].angle, 10 * std::numbers::pi / 180, 1e-9);
    EXPECT_NEAR(window.gestures[2].angle, 30 * std::numbers::pi / 180, 1e-9);
    EXPECT_EQ(window.gestures[3].kind, RotateGesture::Kind::End);

    // A zoom alone is no rotation; a pan scrolls against the finger.
    window.gestures.clear();
    SendNative(w, Qt::BeginNativeGesture, {0, 0}, 0);
    SendNative(w, Qt::ZoomNativeGesture, {0, 0}, 0.5);
    SendNative(w, Qt::PanNativeGesture, {0, 0}, 0, {4, -6});
    SendNative(w, Qt::EndNativeGesture, {0, 0}, 0);
    EXPECT_TRUE(window.gestures.empty());
    ASSERT_EQ(window.pans.size(), 1u);
    // Both signs turn: a finger delta of {4, -6} arrives as {-4, 6}.
    EXPECT_EQ(window.pans[0], (POINT {-4, 6}));
}

TEST(WindowInput, ShowAndHideReachTheWindow)
{
    InputWindow window;
    window.show(true);
    window.show(false);
    // onShowWindow has run for both calls by now without a turn of the event loop.
    EXPECT_EQ(window.shown, (std::vector<bool> {true, false}));
    EXPECT_FALSE(window.isVisible());
}

TEST(WindowInput, CharactersFollowOnlyTheKeysThatOnKeyLeftUnused)
{
    InputWindow window;
    QWidget& w = window.widget();
    // Unlike SendKey this passes text and returns whether the event was still accepted after
    // delivery, which is the window's answer to Qt.
    const auto press = [&](int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&w, &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(press(Qt::Key_A, QStringLiteral("a"))); // onKey used it: no character
    window.useKeys = false;
    EXPECT_TRUE(press(Qt::Key_A, QStringLiteral("a")));
    EXPECT_TRUE(press(0, QString::fromUtf16(u"\U0001F600"))); // a key without a code; two units
    EXPECT_FALSE(press(Qt::Key_Backspace, QStringLiteral("\b"))); // a control character is no character
    // Three units: the a of the second press and the surrogate pair. The first press added nothing
    // because onKey had used it.
    EXPECT_EQ(window.chars, u"a\U0001F600");
    // The unit still reaches onChar, but its false answer makes the window refuse the key event.
    window.useChars = false;
    EXPECT_FALSE(press(Qt::Key_B, QStringLiteral("b")));
}

TEST(WindowInput, PostedKeysAndCharactersArriveByTheKeyboardsPath)
{
    InputWindow window;
    // Posted keys go unused, so a character that wrongly followed from one would show up in chars.
    window.useKeys = false;
    EXPECT_TRUE(postKeyDown(window.handle(), KEY_BACK));
    EXPECT_TRUE(postChar(window.handle(), u'Q'));
    // True says only that the post was taken; that the character is dropped shows later in chars.
    EXPECT_TRUE(postChar(window.handle(), u'\r')); // dropped as at the keyboard
    EXPECT_TRUE(postKeyDown(window.handle(), KEY_DELETE));
    // Handle 0 names no window, so the post is refused at once.
    EXPECT_FALSE(postChar(0, u'Q'));
    // At most 20 rounds, so a lost key ends in the failed size check below and not in a hang.
    // KEY_DELETE is posted last, so with arrival in order the characters are through once two keys
    // are in.
    for (int i = 0; i < 20 && window.keys.size() < 2; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    ASSERT_EQ(window.keys.size(), 2u);
    EXPECT_EQ(window.keys[0].key, KEY_BACK);
    EXPECT_EQ(window.keys[0].kind, KeyEvent::Kind::Down);
    EXPECT_EQ(window.keys[1].key, KEY_DELETE);
    EXPECT_EQ(window.chars, u"Q");
}

TEST(WindowInput, ACompositionStartsOnceWithItsTextAndCommittedTextIsTyped)
{
    InputWindow window;
    QWidget& w = window.widget();
    const auto send = [&](const QString& preedit, const QString& commit) {
        QInputMethodEvent e(preedit, {});
        e.setCommitString(commit);
        QApplication::sendEvent(&w, &e);
    };
    // The first preedit text after none starts a composition. The longer text that follows only
    // changes it, so just the first state is recorded.
    send(QString::fromUtf16(u"\u304B"), {});
    send(QString::fromUtf16(u"\u304B\u3093"), {}); // still the same composition
    // An empty preedit ends the composition, and the committed text goes through onChar like typed
    // text. That is why the next preedit counts as a new start.
    send({}, QString::fromUtf16(u"\u6F22"));
    send(QString::fromUtf16(u"\u3058"), {});
    ASSERT_EQ(window.compositions.size(), 2u);
    EXPECT_EQ(window.compositions[0], u"\u304B");
    EXPECT_EQ(window.compositions[1], u"\u3058");
    EXPECT_EQ(window.chars, u"\u6F22");

    // The events above were sent straight to the widget, so they arrived although the input method
    // is still closed.
    EXPECT_FALSE(window.isInputMethodOpen());
    window.setInputMethodOpen(true);
    EXPECT_TRUE(window.isInputMethodOpen());
    // Qt offers input method events only to widgets with this attribute, so opening has to set it.
    EXPECT_TRUE(w.testAttribute(Qt::WA_InputMethodEnabled));
    window.setInputMethodOpen(false);
    EXPECT_FALSE(window.isInputMethodOpen());
}
