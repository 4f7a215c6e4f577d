#pragma once
// Modal dialogs run through one runner of the process: on screen the dialog's own modal loop;
// in tests a scripted runner that acts on the dialog and returns a queued result at once, so
// that no test waits in a modal loop.

#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace platform {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // The dialog's result (QDialog::Accepted or Rejected, or what it set with done()).
    virtual int run(QDialog& dialog) = 0;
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

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void queue(int result, Action action = {});
    // The object names of the dialogs run, in order.
    const std::vector<QString>& shown() const { return m_shown; }
    // Dialogs run with no step queued; they are rejected.
    std::size_t unscripted() const { return m_unscripted; }

    int run(QDialog& dialog) override;

private:
    struct Step {
        int result;
        Action action;
    };

    DialogRunner* m_previous;
    std::deque<Step> m_steps;
    std::vector<QString> m_shown;
    std::size_t m_unscripted = 0;
};

} // namespace platform
