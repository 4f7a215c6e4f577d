#pragma once
// A window of the desktop layer: a widget with a window handle. Workers reach it only through
// that handle: what they post or send is delivered on the window's thread by its event loop,
// also while a modal loop runs. Messages are handled by the handler set for their number; there
// is no general window procedure. Timers, focus and mouse capture are the window's too.
//
// Windows are made and destroyed on the window thread, with a QApplication in place.

#include "desktop/Cursor.h"
#include "system/Clock.h"
#include "system/Message.h"
#include "system/MessageTarget.h"
#include "system/types.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string_view>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace platform {

class MessageWindow;
class WindowSurface;

enum class MouseButton { None, Left, Right, Middle };

struct MouseEvent {
    enum class Kind { Down, Up, Move, DoubleClick };
    Kind kind = Kind::Move;
    MouseButton button = MouseButton::None; // the button that changed; None for a move
    POINT point; // client pixels
    bool control = false;
    bool shift = false;
};

struct KeyEvent {
    enum class Kind { Down, Up };
    Kind kind = Kind::Down;
    UINT key = 0; // the system's key code (KeyCodes.h)
    bool repeat = false; // a down of a held key
    bool control = false;
    bool shift = false;
};

// A two-finger rotation: the angle is the rotation since the gesture began, in radians,
// counter-clockwise positive; the centre is in client pixels.
struct RotateGesture {
    enum class Kind { Begin, Update, End };
    Kind kind = Kind::Begin;
    POINT center;
    double angle = 0;
};

class Window : public MessageTarget {
public:
    using Handler = std::function<LRESULT(const Message&)>;

    // A top-level window, or a child of the parent's widget. Check handle(): 0 when the handle
    // table is full.
    explicit Window(Window* parent = nullptr);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const;
    QWidget& widget() const;
    // The window of a handle on this thread; null when it is gone or lives on another thread.
    static Window* fromHandle(HWND window);

    // What a message does when it arrives; a message without a handler is dropped (result 0).
    void setHandler(UINT message, Handler handler);
    LRESULT handleMessage(const Message& message) override;

    // onTimer(id) every interval from now; setting an id again restarts it.
    void setTimer(UINT id, Milliseconds interval);
    void killTimer(UINT id);

    void setFocus();
    bool hasFocus() const;
    // The window that has the keyboard focus on this thread, or 0.
    static HWND focusWindow();

    // Mouse events go to this window, wherever the pointer is, until the capture is released.
    void setCapture();
    static void releaseCapture();
    // The window that holds the capture, or 0.
    static HWND captureWindow();

    // The cursor shown over the window until the next one is set.
    void setCursor(const Cursor& cursor);
    Cursor cursor() const { return m_cursor; }

    // Rotation gestures (onRotateGesture) and touch panning (onPan) for this window.
    void enableGestures();

    void show(bool visible);
    bool isVisible() const;

    // Whether the input method composes for this window while it has the focus.
    void setInputMethodOpen(bool open);
    bool isInputMethodOpen() const;

    // With redraw off nothing is repainted until it is turned on again.
    void setRedraw(bool redraw);
    // The whole window is painted again when the thread's loop next runs.
    void invalidate();

protected:
    // Events of the widget. The surface paints the window; sizes are client pixels.
    virtual void onPaint(WindowSurface& dc);
    virtual void onSize(int width, int height);
    virtual void onTimer(UINT id);
    virtual void onMouse(const MouseEvent& event);
    // delta in eighths of a degree, positive away from the user; true when handled.
    virtual bool onMouseWheel(bool control, int delta, POINT point);
    // A wheel turned sideways (no vertical delta); delta positive to the right.
    virtual bool onMouseHorizontalWheel(bool control, int delta, POINT point);
    virtual void onFocus(bool gained);
    // True when the window used the key. A held key gives repeated downs and one up.
    virtual bool onKey(const KeyEvent& event);
    // A character typed, one UTF-16 unit at a time, after onKey left its key unused; posted
    // MESSAGE_CHAR arrives here too. Control characters do not. True when the window used it.
    virtual bool onChar(char16_t unit);
    // The input method began a composition for this window: the text composed so far.
    virtual void onCompositionStart(std::u16string_view preedit);
    // The capture ended otherwise than by releaseCapture: another window took it, a modal
    // loop began, the window was hidden or the application lost the activation.
    virtual void onCaptureLost();
    // Before each pointer move over the window while it holds no capture; false shows the arrow.
    virtual bool onSetCursor(POINT point);
    virtual void onRotateGesture(const RotateGesture& gesture);
    // A touch pan by a number of pixels, in the direction the content should scroll.
    virtual void onPan(int dx, int dy);
    // After the window was shown or hidden.
    virtual void onShowWindow(bool shown);
    // The close box of a top-level window; false keeps the window open.
    virtual bool onClose();

private:
    class Widget;
    friend class Widget;
    class CaptureWatch;

    void loseCapture();
    // A character from the keyboard, the input method or a posted message.
    bool offerChar(char16_t unit);

    QPointer<Widget> m_widget; // parents delete their children's widgets
    std::unique_ptr<MessageWindow> m_messages;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::map<UINT, Handler> m_handlers;
    std::map<UINT, std::unique_ptr<QTimer>> m_timers;
    Cursor m_cursor;
};

} // namespace platform
