#pragma once
// A modal dialog that is a window with a handle, so that workers can send and post to it. The
// subclass prepares itself in onInitDialog, starts its work in onFirstShow and ends the loop with
// end(result); the close box and Esc end it with 2. onDestroy runs however the loop ended.

#include "desktop/Window.h"

#include <functional>

class QEventLoop;

namespace platform {

constexpr int DIALOG_OK = 1;
constexpr int DIALOG_CANCEL = 2;

class DialogWindow : public Window {
public:
    explicit DialogWindow(Window* parent = nullptr);
    ~DialogWindow() override;

    // Initialises the dialog and has the dialog runner run it (on screen: shows the window and
    // runs its loop until end()); returns the result. A failed onInitDialog gives 2 without
    // showing the window.
    int runModal();
    // What the runner runs: shows the window and runs its loop until end().
    void runLoop();
    // Called with each message's id after the dialog handled it (the scripted runner's watch).
    void setMessageWatch(std::function<void(UINT)> watch) { m_watch = std::move(watch); }
    LRESULT handleMessage(const Message& message) override;
    // Ends the loop with the result; once only, later calls keep the first result.
    void end(int result);
    bool isEnded() const { return m_ended; }
    // The window has been shown and its first-show hook has run.
    bool wasShown() const { return m_shown; }

protected:
    // False cancels the dialog.
    virtual bool onInitDialog() { return true; }
    virtual void onFirstShow() {}
    virtual void onDestroy() {}

    // Fills the dialog's face; dialogs that draw more call it first.
    void onPaint(WindowSurface& dc) override;
    void onShowWindow(bool shown) override;
    bool onKey(const KeyEvent& event) override;
    bool onClose() override;

private:
    QEventLoop* m_loop = nullptr; // the running loop, on the stack of runModal
    int m_result = DIALOG_CANCEL;
    bool m_ended = false;
    bool m_shown = false;
    std::function<void(UINT)> m_watch;
};

} // namespace platform
