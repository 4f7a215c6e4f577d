/*
 * Joins a QWidget and a MessageWindow into one window with virtual handlers. Qt events enter
 * through the nested Widget, which converts them and calls the owner; posted messages enter
 * through a socket notifier that has the MessageWindow deliver them, and handleMessage() sends
 * them to the same key and character handlers or to a handler set by number. The return value of a
 * key, character or wheel handler decides whether Qt sees the event as used. The handle map and
 * the mouse capture are kept per thread, and an application-wide event filter watches for reasons
 * to end the capture while it is held.
 */
#include "desktop/Window.h"

#include "desktop/CursorPictures_p.h"
#include "desktop/KeyCodes.h"
#include "desktop/TypedInput.h"
#include "desktop/WindowSurface.h"
#include "system/MessageWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGestureEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <numbers>
#include <unordered_map>

namespace platform {

namespace {

// The windows of this thread by handle. Windows live on their own thread only, so no lock.
thread_local std::unordered_map<HWND, Window*> t_windows;
// The window that holds the mouse capture on this thread.
thread_local Window* t_captureOwner = nullptr;

// Qt's gesture angles are degrees turning clockwise on the screen.
double CounterClockwiseRadians(double clockwiseDegrees) { return -clockwiseDegrees * std::numbers::pi / 180; }

// QPointF::toPoint() rounds to the nearest pixel rather than cutting off: 10.6 becomes 11.
POINT ToPoint(const QPointF& p)
{
    const QPoint q = p.toPoint();
    return {q.x(), q.y()};
}

// Moves carry no button in Qt, so they arrive as None even while one is held down.
MouseButton ToButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

} // namespace

// Forwards the widget's events to its window.
class Window::Widget final : public QWidget {
public:
    Widget(Window& owner, QWidget* parent)
        : QWidget(parent)
        , m_owner(owner)
    {
        // Qt leaves the old pixels in place, so onPaint() has to cover the whole area it is given.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        // Moves arrive without a pressed button too, which lets the cursor follow the pointer.
        setMouseTracking(true);
    }

    Window& owner() const { return m_owner; }

    // Climbs through the parents, so a plain Qt child such as a scroll bar counts as part of the
    // window around it.
    static Window* ownerOf(QWidget* widget)
    {
        for (; widget; widget = widget->parentWidget()) {
            if (auto* own = dynamic_cast<Widget*>(widget))
                return &own->m_owner;
        }
        return nullptr;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        WindowSurface dc(*this);
        m_owner.onPaint(dc);
    }
    void resizeEvent(QResizeEvent* event) override { m_owner.onSize(event->size().width(), event->size().height()); }
    void mousePressEvent(QMouseEvent* event) override { forward(MouseEvent::Kind::Down, *event); }
    void mouseReleaseEvent(QMouseEvent* event) override { forward(MouseEvent::Kind::Up, *event); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A window holding the capture keeps its cursor during a drag. Otherwise onSetCursor() is
        // asked on each move, and false restores the arrow. This precedes the move itself, so a
        // cursor set in onMouse() stands until the next move.
        if (t_captureOwner != &m_owner && !m_owner.onSetCursor(ToPoint(event->position())))
            m_owner.setCursor(Cursor::ofShape(CursorShape::Arrow));
        forward(MouseEvent::Kind::Move, *event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { forward(MouseEvent::Kind::DoubleClick, *event); }
    void wheelEvent(QWheelEvent* event) override
    {
        const POINT p = ToPoint(event->position());
        const bool control = event->modifiers() & Qt::ControlModifier;
        const QPoint delta = event->angleDelta();
        // Without a vertical delta the wheel was turned sideways: a vertical 0 would read as a
        // turn away from the user. Qt counts a turn to the left as positive.
        bool used = false;
        if (delta.y() != 0)
            used = m_owner.onMouseWheel(control, delta.y(), p);
        else if (delta.x() != 0)
            used = m_owner.onMouseHorizontalWheel(control, -delta.x(), p);
        // A wheel event left unaccepted goes on to the parent widget.
        event->setAccepted(used);
    }
    void focusInEvent(QFocusEvent*) override { m_owner.onFocus(true); }
    void focusOutEvent(QFocusEvent*) override { m_owner.onFocus(false); }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Sets the accepted state from the result of onKey(): a used key gives no characters,
        // while a letter that onKey() declines comes again through onChar().
        forwardKey(KeyEvent::Kind::Down, *event);
        if (event->isAccepted())
            return;
        // The characters of an unused key follow it, as a character message follows its key.
        event->setAccepted(offerText(event->text()));
    }
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        // Committed text belongs to the composition that just ended, so it is delivered before a
        // new one is announced.
        offerText(event->commitString());
        const QString preedit = event->preeditString();
        const bool composing = !preedit.isEmpty();
        // Only the change from empty to non-empty counts; later edits of the same composition are
        // not announced. The view points into the local string and is valid only during the call.
        if (composing && !m_composing)
            m_owner.onCompositionStart(std::u16string_view(reinterpret_cast<const char16_t*>(preedit.utf16()), std::size_t(preedit.size())));
        m_composing = composing;
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        // Qt repeats a held key as release and press pairs; the system gives only the downs.
        if (event->isAutoRepeat()) {
            // The paired press still arrives as a Down marked as a repeat, so a held key gives
            // many downs and one Up.
            event->accept();
            return;
        }
        forwardKey(KeyEvent::Kind::Up, *event);
    }
    void showEvent(QShowEvent*) override { m_owner.onShowWindow(true); }
    void closeEvent(QCloseEvent* event) override { event->setAccepted(m_owner.onClose()); }
    void hideEvent(QHideEvent*) override
    {
        // A hidden window must not keep the mouse; it hears of the lost capture before it hears
        // that it is hidden.
        if (t_captureOwner == &m_owner)
            m_owner.loseCapture();
        m_owner.onShowWindow(false);
    }
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::NativeGesture: return nativeGesture(static_cast<QNativeGestureEvent&>(*event));
        case QEvent::Gesture: return gesture(static_cast<QGestureEvent&>(*event));
        default: return QWidget::event(event);
        }
    }

private:
    bool offerText(const QString& text)
    {
        bool used = false;
        // offerChar() stands left of the || so that each unit is offered even after one was used.
        // A character outside the basic plane arrives as two units, and both must get through.
        for (const QChar c : text)
            used = m_owner.offerChar(c.unicode()) || used;
        return used;
    }

    void forwardKey(KeyEvent::Kind kind, QKeyEvent& event)
    {
        // A key without a code here gives 0 and is never passed to onKey(); on a press its text
        // still follows.
        const UINT key = keyCodeOf(event.key());
        const bool used = key != 0
            && m_owner.onKey({kind, key, kind == KeyEvent::Kind::Down && event.isAutoRepeat(),
                bool(event.modifiers() & Qt::ControlModifier), bool(event.modifiers() & Qt::ShiftModifier)});
        event.setAccepted(used);
    }

    // Native rotations come as steps between a begin and an end; the window hears the angle
    // summed since its own begin, which the first step opens.
    bool nativeGesture(QNativeGestureEvent& event)
    {
        const POINT center = ToPoint(event.position());
        switch (event.gestureType()) {
        // This begin may belong to a gesture that never rotates, so it only clears the flag.
        case Qt::BeginNativeGesture: m_nativeRotating = false; break;
        case Qt::RotateNativeGesture:
            if (!m_nativeRotating) {
                m_nativeRotating = true;
                m_nativeDegrees = 0;
                m_owner.onRotateGesture({RotateGesture::Kind::Begin, center, 0});
            }
            // Qt gives the change since the last step. Steps of 10 and 5 degrees give updates of
            // about -0.175 and then -0.262 radians, the negative sign meaning clockwise.
            m_nativeDegrees += event.value();
            m_owner.onRotateGesture(
                {RotateGesture::Kind::Update, center, CounterClockwiseRadians(m_nativeDegrees)});
            break;
        case Qt::EndNativeGesture:
            // An End is sent only after a Begin, so a gesture without rotation stays silent.
            if (m_nativeRotating)
                m_owner.onRotateGesture(
                    {RotateGesture::Kind::End, center, CounterClockwiseRadians(m_nativeDegrees)});
            m_nativeRotating = false;
            break;
        case Qt::PanNativeGesture: pan(event.delta()); break;
        default: return QWidget::event(&event);
        }
        event.accept();
        return true;
    }

    bool gesture(QGestureEvent& event)
    {
        if (auto* pinch = static_cast<QPinchGesture*>(event.gesture(Qt::PinchGesture))) {
            const POINT center = ToPoint(mapFromGlobal(pinch->centerPoint()));
            // Already the total since the pinch started, so unlike the native path nothing is
            // summed here.
            const double angle = CounterClockwiseRadians(pinch->totalRotationAngle());
            switch (pinch->state()) {
            case Qt::GestureStarted: m_owner.onRotateGesture({RotateGesture::Kind::Begin, center, 0}); break;
            case Qt::GestureUpdated: m_owner.onRotateGesture({RotateGesture::Kind::Update, center, angle}); break;
            case Qt::GestureFinished:
            // A cancelled pinch ends like a finished one, with the angle reached, so the window is
            // not left inside a rotation.
            case Qt::GestureCanceled: m_owner.onRotateGesture({RotateGesture::Kind::End, center, angle}); break;
            default: break;
            }
            event.accept(pinch);
        }
        if (auto* panning = static_cast<QPanGesture*>(event.gesture(Qt::PanGesture))) {
            pan(panning->delta());
            event.accept(panning);
        }
        return true;
    }

    // The content follows the finger: the view scrolls the other way. No inertia.
    void pan(const QPointF& delta)
    {
        const POINT d = ToPoint(delta);
        // A finger movement of 5, -3 becomes onPan(-5, 3); one that rounds to 0, 0 is not told.
        if (d.x != 0 || d.y != 0)
            m_owner.onPan(-d.x, -d.y);
    }

    void forward(MouseEvent::Kind kind, const QMouseEvent& event)
    {
        const QPoint p = event.position().toPoint();
        m_owner.onMouse({kind, ToButton(event.button()), {p.x(), p.y()}, bool(event.modifiers() & Qt::ControlModifier),
            bool(event.modifiers() & Qt::ShiftModifier)});
    }

    Window& m_owner;
    bool m_composing = false; // the input method shows a composition
    bool m_nativeRotating = false;
    double m_nativeDegrees = 0;
};

// While a window holds the capture: a modal window that blocks it, or the application losing
// the activation, ends the capture.
class Window::CaptureWatch final : public QObject {
public:
    // One per thread, owned by the application so that it ends with it.
    static void start()
    {
        // The application deletes the watch as its child, and the QPointer then turns null, so a
        // later start() makes a new one.
        if (!t_watch)
            t_watch = new CaptureWatch(qApp);
        qApp->installEventFilter(t_watch);
    }
    static void stop()
    {
        // The filter sees the events of every object on the thread, so it is installed only while
        // a capture lasts.
        if (t_watch && qApp)
            qApp->removeEventFilter(t_watch);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        Window* owner = t_captureOwner;
        if (!owner || !owner->m_widget)
            return false;
        const bool deactivated = event->type() == QEvent::ApplicationDeactivate;
        // Qt sends WindowBlocked to the top-level window, so the owner's window() is compared and
        // not the owner's own widget.
        const bool blocked = event->type() == QEvent::WindowBlocked && object == owner->m_widget->window();
        if (deactivated || blocked)
            owner->loseCapture();
        // The filter only watches; false lets the event reach its target.
        return false;
    }

private:
    explicit CaptureWatch(QObject* parent)
        : QObject(parent)
    {
    }

    static thread_local QPointer<CaptureWatch> t_watch;
};

thread_local QPointer<Window::CaptureWatch> Window::CaptureWatch::t_watch;

Window::Window(Window* parent)
    : m_widget(new Widget(*this, parent ? parent->m_widget.data() : nullptr))
    , m_messages(std::make_unique<MessageWindow>(*this))
{
    if (m_messages->handle())
        t_windows[m_messages->handle()] = this;
    // Without a descriptor there is no notifier, and this window's messages are not delivered from
    // the Qt event loop.
    const int fd = m_messages->waiting().fd();
    if (fd < 0)
        return;
    // The event is set while messages wait; every event loop of the thread, modal ones
    // included, watches it.
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { m_messages->deliver(); });
}

Window::~Window()
{
    // The capture is cleared directly and not through loseCapture(): the derived part is already
    // destroyed, so its onCaptureLost() could not be reached.
    if (t_captureOwner == this) {
        t_captureOwner = nullptr;
        CaptureWatch::stop();
    }
    if (m_widget && QWidget::mouseGrabber() == m_widget)
        m_widget->releaseMouse();
    // The notifier goes before m_messages, whose descriptor it watches and which its slot calls.
    // The handle is read from m_messages too, so the map entry is erased before the reset.
    m_notifier.reset();
    t_windows.erase(m_messages->handle());
    m_messages.reset();
    m_timers.clear();
    // Takes the widget's Qt children with it, such as a tree's scroll bar.
    delete m_widget.data();
}

HWND Window::handle() const { return m_messages->handle(); }

QWidget& Window::widget() const { return *m_widget; }

// The map is per thread, so the handle of another thread's window gives null.
Window* Window::fromHandle(HWND window)
{
    const auto it = t_windows.find(window);
    return it == t_windows.end() ? nullptr : it->second;
}

// Replaces an earlier handler for the same number; an empty one counts as none, and the message
// then returns 0.
void Window::setHandler(UINT message, Handler handler) { m_handlers[message] = std::move(handler); }

LRESULT Window::handleMessage(const Message& message)
{
    // The two typed messages are taken before the handler map, so a handler set for their numbers
    // is not called. A posted key brings no character with it: text has to be posted as characters
    // of its own.
    if (message.id == MESSAGE_KEY_DOWN)
        return onKey({KeyEvent::Kind::Down, UINT(message.wParam)}) ? 1 : 0;
    if (message.id == MESSAGE_CHAR)
        return offerChar(char16_t(message.wParam)) ? 1 : 0;
    const auto it = m_handlers.find(message.id);
    if (it == m_handlers.end() || !it->second)
        return 0;
    // A handler may replace itself: call a copy.
    const Handler handler = it->second;
    return handler(message);
}

void Window::setTimer(UINT id, Milliseconds interval)
{
    // One timer for each id: setting a running one restarts it with the new interval. It repeats
    // until killTimer().
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { onTimer(id); });
    }
    // QTimer takes an int: a negative interval becomes 0, which fires on each pass of the event
    // loop, and a longer one than fits becomes INT32_MAX.
    const auto ms = std::clamp<Milliseconds::rep>(interval.count(), 0, INT32_MAX);
    timer->start(int(ms));
}

void Window::killTimer(UINT id) { m_timers.erase(id); }

void Window::setFocus() { m_widget->setFocus(Qt::OtherFocusReason); }

bool Window::hasFocus() const { return m_widget->hasFocus(); }

HWND Window::focusWindow()
{
    const Window* window = Widget::ownerOf(QApplication::focusWidget());
    return window ? window->handle() : 0;
}

void Window::setCapture()
{
    if (t_captureOwner == this)
        return;
    // The previous owner is told through onCaptureLost(). The check above keeps a window that
    // captures twice from losing the capture to itself.
    if (t_captureOwner)
        t_captureOwner->loseCapture();
    m_widget->grabMouse();
    t_captureOwner = this;
    CaptureWatch::start();
}

// Ends the capture of whichever window on the thread holds it, and does not call onCaptureLost();
// that notice is left to loseCapture().
void Window::releaseCapture()
{
    if (!t_captureOwner)
        return;
    Window* owner = t_captureOwner;
    t_captureOwner = nullptr;
    CaptureWatch::stop();
    // Another widget, such as a popup, may have grabbed the mouse since; its grab must stay. The
    // widget itself may be gone already, as a parent QWidget deletes its children.
    if (owner->m_widget && QWidget::mouseGrabber() == owner->m_widget)
        owner->m_widget->releaseMouse();
}

void Window::loseCapture()
{
    if (t_captureOwner != this)
        return;
    // Released before the notice, so onCaptureLost() finds no owner and may take the capture anew.
    releaseCapture();
    onCaptureLost();
}

HWND Window::captureWindow() { return t_captureOwner ? t_captureOwner->handle() : 0; }

void Window::setCursor(const Cursor& cursor)
{
    m_cursor = cursor;
    m_widget->setCursor(toQCursor(cursor));
}

void Window::enableGestures()
{
    m_widget->setAttribute(Qt::WA_AcceptTouchEvents);
    m_widget->grabGesture(Qt::PinchGesture);
    m_widget->grabGesture(Qt::PanGesture);
}

void Window::show(bool visible) { m_widget->setVisible(visible); }

bool Window::isVisible() const { return m_widget->isVisible(); }

// While updates are off nothing is painted; turning them on again makes Qt schedule a repaint.
void Window::setRedraw(bool redraw) { m_widget->setUpdatesEnabled(redraw); }

// Only schedules the paint, so several calls in one handler end in a single onPaint().
void Window::invalidate() { m_widget->update(); }

void Window::onPaint(WindowSurface&) {}
void Window::onSize(int, int) {}
void Window::onTimer(UINT) {}
void Window::onMouse(const MouseEvent&) {}
// False, here and in the key and character defaults, means unused, so Qt may offer the event to
// the parent.
bool Window::onMouseWheel(bool, int, POINT) { return false; }
bool Window::onMouseHorizontalWheel(bool, int, POINT) { return false; }
void Window::onFocus(bool) {}
bool Window::onKey(const KeyEvent&) { return false; }
bool Window::onChar(char16_t) { return false; }
void Window::onCompositionStart(std::u16string_view) {}

// Typed text, input method commits and posted characters all pass through here. Enter (0x0D) stops
// at the check, while a space (0x20) and everything above it except 0x7F goes to onChar().
bool Window::offerChar(char16_t unit)
{
    // Control characters are keys (Backspace, Enter, Tab), which onKey has had already.
    if (unit < 0x20 || unit == 0x7F)
        return false;
    return onChar(unit);
}

void Window::setInputMethodOpen(bool open)
{
    if (isInputMethodOpen() == open)
        return;
    m_widget->setAttribute(Qt::WA_InputMethodEnabled, open);
    // Qt's input method follows the focused widget, so only that one has to announce the change at
    // once.
    if (m_widget->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

bool Window::isInputMethodOpen() const { return m_widget->testAttribute(Qt::WA_InputMethodEnabled); }
void Window::onCaptureLost() {}
bool Window::onSetCursor(POINT) { return false; }
void Window::onRotateGesture(const RotateGesture&) {}
void Window::onPan(int, int) {}
void Window::onShowWindow(bool) {}
// By default a close request is accepted; an override that returns false keeps the window open.
bool Window::onClose() { return true; }

} // namespace platform
