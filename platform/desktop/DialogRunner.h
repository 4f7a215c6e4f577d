#pragma once
// Modal dialogs run through one runner of the process: on screen the dialog's own modal loop;
// in tests a scripted runner that acts on the dialog and returns a queued result at once, so
// that no test waits in a modal loop.

#include "system/types.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace platform {

class DialogWindow;

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // The dialog's result (QDialog::Accepted or Rejected, or what it set with done()).
    virtual int run(QDialog& dialog) = 0;
    // The loop of a dialog window that has been initialised; the window holds its result.
    virtual void runWindow(DialogWindow& dialog) = 0;
};

// The runner in use: the on-screen one unless another has been installed.
DialogRunner& dialogRunner();
int runDialog(QDialog& dialog);

// Plays queued steps and installs itself for its lifetime (window thread only).
class ScriptedDialogs final : public DialogRunner {
public:
    // What the user does in the dialog (fills fields, presses buttons), before it closes with
    // the result.
    using Action = std::function<void(QDialog&)>;
    // What a dialog window that overran its bound is ended with.
    static constexpr int OVERRAN = -1;
    static constexpr std::chrono::milliseconds DEFAULT_BOUND {20000};

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A dialog (or dialog window, which is not shown) closes with the result.
    void queue(int result, Action action = {});
    // The next dialog window runs its own loop until it ends itself; one still running after
    // the bound is ended with OVERRAN and counted.
    void queueOwnLoop(std::chrono::milliseconds bound = DEFAULT_BOUND);
    // The same, and the window is closed as by its close box once it has handled the message
    // the given number of times.
    void queueCloseAt(UINT message, int times = 1, std::chrono::milliseconds bound = DEFAULT_BOUND);
    // The object names of the dialogs run, in order.
    const std::vector<QString>& shown() const { return m_shown; }
    // Dialogs run with no step queued, or with a step for the other kind; they are rejected.
    std::size_t unscripted() const { return m_unscripted; }
    // Dialog windows ended at their bound.
    std::size_t overran() const { return m_overran; }

    int run(QDialog& dialog) override;
    void runWindow(DialogWindow& dialog) override;

private:
    struct Step {
        enum class Kind { Result, OwnLoop };
        Kind kind = Kind::Result;
        int result = 0;
        Action action;
        std::chrono::milliseconds bound {};
        UINT closeAt = 0; // 0: none
        int times = 0;
    };

    DialogRunner* m_previous;
    std::deque<Step> m_steps;
    std::vector<QString> m_shown;
    std::size_t m_unscripted = 0;
    std::size_t m_overran = 0;
};

} // namespace platform
