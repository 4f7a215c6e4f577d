#include "desktop/Window.h"

#include "desktop/WindowSurface.h"
#include "system/MessageWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

// The windows of this thread by handle. Windows live on their own thread only, so no lock.
thread_local std::unordered_map<HWND, Window*> t_windows;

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
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

    Window& owner() const { return m_owner; }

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
    void mouseMoveEvent(QMouseEvent* event) override { forward(MouseEvent::Kind::Move, *event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { forward(MouseEvent::Kind::DoubleClick, *event); }
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        const bool control = event->modifiers() & Qt::ControlModifier;
        if (m_owner.onMouseWheel(control, event->angleDelta().y(), {p.x(), p.y()}))
            event->accept();
        else
            event->ignore();
    }
    void focusInEvent(QFocusEvent*) override { m_owner.onFocus(true); }
    void focusOutEvent(QFocusEvent*) override { m_owner.onFocus(false); }

private:
    void forward(MouseEvent::Kind kind, const QMouseEvent& event)
    {
        const QPoint p = event.position().toPoint();
        m_owner.onMouse({kind, ToButton(event.button()), {p.x(), p.y()}, bool(event.modifiers() & Qt::ControlModifier),
            bool(event.modifiers() & Qt::ShiftModifier)});
    }

    Window& m_owner;
};

Window::Window(Window* parent)
    : m_widget(new Widget(*this, parent ? parent->m_widget.data() : nullptr))
    , m_messages(std::make_unique<MessageWindow>(*this))
{
    if (m_messages->handle())
        t_windows[m_messages->handle()] = this;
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
    if (m_widget && QWidget::mouseGrabber() == m_widget)
        m_widget->releaseMouse();
    m_notifier.reset();
    t_windows.erase(m_messages->handle());
    m_messages.reset();
    m_timers.clear();
    delete m_widget.data();
}

HWND Window::handle() const { return m_messages->handle(); }

QWidget& Window::widget() const { return *m_widget; }

Window* Window::fromHandle(HWND window)
{
    const auto it = t_windows.find(window);
    return it == t_windows.end() ? nullptr : it->second;
}

void Window::setHandler(UINT message, Handler handler) { m_handlers[message] = std::move(handler); }

LRESULT Window::handleMessage(const Message& message)
{
    const auto it = m_handlers.find(message.id);
    if (it == m_handlers.end() || !it->second)
        return 0;
    // A handler may replace itself: call a copy.
    const Handler handler = it->second;
    return handler(message);
}

void Window::setTimer(UINT id, Milliseconds interval)
{
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { onTimer(id); });
    }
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
    m_widget->grabMouse();
}

void Window::releaseCapture()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

HWND Window::captureWindow()
{
    const Window* window = Widget::ownerOf(QWidget::mouseGrabber());
    return window ? window->handle() : 0;
}

void Window::setRedraw(bool redraw) { m_widget->setUpdatesEnabled(redraw); }

void Window::invalidate() { m_widget->update(); }

void Window::onPaint(WindowSurface&) {}
void Window::onSize(int, int) {}
void Window::onTimer(UINT) {}
void Window::onMouse(const MouseEvent&) {}
bool Window::onMouseWheel(bool, int, POINT) { return false; }
void Window::onFocus(bool) {}

} // namespace platform
