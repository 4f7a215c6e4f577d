/*
 * Checks a window's messages, timers, painting, focus and capture on a running Qt event loop. A
 * posted message is queued and handled once the loop turns, while a send from another thread
 * blocks that thread until the window's thread has handled it. The tests therefore keep the
 * window's thread pumping, in PumpUntil, in a wait that handles sends or in a modal loop, for as
 * long as a worker needs an answer.
 */
#include "desktop/BlockingWait.h"
#include "desktop/Window.h"
#include "desktop/WindowSurface.h"
#include "system/Event.h"
#include "system/MessageWindow.h"
#include "system/Thread.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr UINT MSG_WORK = 0x1451;
// A broken contract shows as a failed test instead of a hang.
constexpr int FAIL_SAFE_MS = 10000;

// Runs the thread's event loop until done() holds or the fail-safe time has passed.
template <class Done>
bool PumpUntil(Done done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Asks done() first, so a condition that already holds handles no event and cannot time out.
    while (!done()) {
        if (elapsed.elapsed() > FAIL_SAFE_MS)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Fills its whole surface with one colour, so a single pixel tells which colour was last painted.
class CountingWindow : public Window {
public:
    std::vector<UINT> timers;
    COLORREF paint = RGB(255, 0, 0);

protected:
    void onTimer(UINT id) override { timers.push_back(id); }
    void onPaint(WindowSurface& dc) override { dc.fillRect({0, 0, dc.width(), dc.height()}, paint); }
};

} // namespace

TEST(Window, PostedMessagesArriveThroughTheEventLoop)
{
    Window window;
    std::vector<WPARAM> got;
    window.setHandler(MSG_WORK, [&](const Message& m) {
        got.push_back(m.wParam);
        return LRESULT(0);
    });
    std::thread worker([&] {
        for (WPARAM i = 1; i <= 3; ++i)
            EXPECT_TRUE(postMessage(window.handle(), {MSG_WORK, i}));
    });
    // Joining before pumping works because a post does not wait for this thread. With sends in the
    // worker this join would never return.
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got, (std::vector<WPARAM> {1, 2, 3}));
}

TEST(Window, HandlesNameLiveWindowsOnly)
{
    // Lives outside the block so that the number can still be tried after its window is destroyed.
    HWND gone = 0;
    {
        Window window;
        ASSERT_NE(window.handle(), 0u);
        EXPECT_EQ(Window::fromHandle(window.handle()), &window);
        // No handler: dropped with result 0.
        const SendResult r = sendMessage(window.handle(), {MSG_WORK, 5});
        EXPECT_TRUE(r.handled());
        EXPECT_EQ(r.value, 0);
        window.setHandler(MSG_WORK, [](const Message& m) { return LRESULT(m.wParam * 3); });
        EXPECT_EQ(sendMessage(window.handle(), {MSG_WORK, 5}).value, 15);
        gone = window.handle();
    }
    EXPECT_EQ(Window::fromHandle(gone), nullptr);
    EXPECT_FALSE(postMessage(gone, {MSG_WORK}));
}

TEST(Window, AWorkerSendIsHandledWhileTheWindowThreadWaitsToStopIt)
{
    Window window;
    const auto windowThread = std::this_thread::get_id();
    window.setHandler(MSG_WORK, [&](const Message& m) {
        EXPECT_EQ(std::this_thread::get_id(), windowThread);
        return LRESULT(m.wParam + 1);
    });
    // Manual reset keeps an event set once it is signalled, so the worker sees stop whenever it
    // gets round to asking.
    Event sending(Event::Reset::Manual);
    Event stop(Event::Reset::Manual);
    Event finished(Event::Reset::Manual);
    std::atomic<LRESULT> answer {0};
    Thread worker("sender", [&] {
        // Sends until it is told to stop; the stop comes while a send waits for this thread.
        sending.set();
        // Sends at least once even if stop is already set, so answer holds a handler's result in
        // every order of the threads.
        do {
            answer = sendMessage(window.handle(), {MSG_WORK, 41}).value;
        } while (!stop.isSet());
        finished.set();
        return DWORD(0);
    });
    ASSERT_TRUE(worker.started());
    ASSERT_TRUE(sending.wait(Milliseconds(FAIL_SAFE_MS)));
    stop.set();
    // A plain wait here would wait for a worker that waits for this thread.
    EXPECT_EQ(waitHandlingSends({finished}, Milliseconds(FAIL_SAFE_MS)), 0);
    worker.join();
    // Read after the join, so the last send is complete: 41 + 1.
    EXPECT_EQ(answer, 42);
}

TEST(Window, ASendIsHandledInsideAModalLoop)
{
    Window window;
    QEventLoop modal;
    window.setHandler(MSG_WORK, [&](const Message&) {
        modal.quit();
        return LRESULT(7);
    });
    // The fail-safe leaves the loop with 1, so exec() tells a lost send from the handler's quit(),
    // which gives 0.
    QTimer::singleShot(FAIL_SAFE_MS, &modal, [&] { modal.exit(1); });
    // Written by the worker and read only after the join, so it needs no lock.
    SendResult result;
    std::thread worker([&] { result = sendMessage(window.handle(), {MSG_WORK}); });
    EXPECT_EQ(modal.exec(), 0);
    worker.join();
    EXPECT_TRUE(result.handled());
    EXPECT_EQ(result.value, 7);
}

TEST(Window, TimersFireUntilKilled)
{
    CountingWindow window;
    window.setTimer(3, Milliseconds(1));
    // Two calls show that the timer repeats and is not a single shot.
    ASSERT_TRUE(PumpUntil([&] { return window.timers.size() >= 2; }));
    EXPECT_EQ(window.timers[0], 3u);
    window.killTimer(3);
    // Set and killed before the loop turns, so even a timer that is due at once must not fire.
    window.setTimer(4, Milliseconds(0));
    window.killTimer(4);
    const std::size_t fired = window.timers.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.timers.size(), fired);
}

TEST(Window, PaintsThroughItsSurface)
{
    CountingWindow window;
    window.widget().resize(40, 30);
    // grab() renders the widget into a pixmap without showing it. The pixel at (39, 29) is the
    // last one of 40 by 30, so the fill has to cover the full size.
    const QImage shot = window.widget().grab().toImage();
    EXPECT_EQ(shot.pixelColor(39, 29), QColor(255, 0, 0));
    window.paint = RGB(0, 0, 255);
    window.setRedraw(false);
    EXPECT_FALSE(window.widget().updatesEnabled());
    window.setRedraw(true);
    EXPECT_EQ(window.widget().grab().toImage().pixelColor(0, 0), QColor(0, 0, 255));
}

TEST(Window, FocusAndCapture)
{
    Window window;
    Window child(&window);
    window.widget().show();
    window.widget().activateWindow();
    // Activation is up to the window system and may come later, so the loop runs until it has
    // happened; keyboard focus depends on it.
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &window.widget(); }));
    child.setFocus();
    ASSERT_TRUE(PumpUntil([&] { return child.hasFocus(); }));
    EXPECT_EQ(Window::focusWindow(), child.handle());
    window.setFocus();
    // Checked without pumping: inside a window that is already active the focus moves at once.
    EXPECT_EQ(Window::focusWindow(), window.handle());

    EXPECT_EQ(Window::captureWindow(), 0u);
    child.setCapture();
    EXPECT_EQ(Window::captureWindow(), child.handle());
    Window::releaseCapture();
    EXPECT_EQ(Window::captureWindow(), 0u);
}
