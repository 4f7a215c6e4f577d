/*
 * Sends modal dialogs to whichever runner the process-wide pointer names, or to one that enters
 * the real modal loop when the pointer is null. A scripted runner puts itself in that pointer when
 * built and puts its predecessor back when destroyed, so nested ones must go in reverse order of
 * construction. Its steps are used up first in, first out, one per dialog, and a dialog without a
 * fitting step is cancelled instead of being left waiting.
 */
#include "desktop/DialogRunner.h"

#include "desktop/DialogWindow.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

class ScreenDialogs final : public DialogRunner {
public:
    int run(QDialog& dialog) override { return dialog.exec(); }
    void runWindow(DialogWindow& dialog) override { dialog.runLoop(); }
};

DialogRunner* g_runner = nullptr;

} // namespace

DialogRunner& dialogRunner()
{
    static ScreenDialogs screen;
    return g_runner ? *g_runner : screen;
}

int runDialog(QDialog& dialog) { return dialogRunner().run(dialog); }

ScriptedDialogs::ScriptedDialogs()
    : m_previous(g_runner)
{
    g_runner = this;
}

ScriptedDialogs::~ScriptedDialogs() { g_runner = m_previous; }

void ScriptedDialogs::queue(int result, Action action)
{
    Step step;
    step.result = result;
    step.action = std::move(action);
    m_steps.push_back(std::move(step));
}

void ScriptedDialogs::queueOwnLoop(std::chrono::milliseconds bound) { queueCloseAt(0, 0, bound); }

void ScriptedDialogs::queueCloseAt(UINT message, int times, std::chrono::milliseconds bound)
{
    Step step;
    step.kind = Step::Kind::OwnLoop;
    step.bound = bound;
    step.closeAt = message;
    step.times = times;
    m_steps.push_back(std::move(step));
}

int ScriptedDialogs::run(QDialog& dialog)
{
    m_shown.push_back(dialog.objectName());
    if (m_steps.empty()) {
        ++m_unscripted;
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // The step is already off the queue here, so one of the wrong kind is used up and does not
    // carry over to the next dialog.
    if (step.kind != Step::Kind::Result) {
        ++m_unscripted;
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    if (step.action)
        step.action(dialog);
    // No modal loop ran, so the result is stored by hand to make dialog.result() agree with the
    // returned value.
    dialog.setResult(step.result);
    return step.result;
}

void ScriptedDialogs::runWindow(DialogWindow& dialog)
{
    m_shown.push_back(dialog.widget().objectName());
    if (m_steps.empty()) {
        ++m_unscripted;
        dialog.end(DIALOG_CANCEL);
        return;
    }
    const Step step = std::move(m_steps.front());
    m_steps.pop_front();
    if (step.kind == Step::Kind::Result) {
        dialog.end(step.result);
        return;
    }
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] {
        ++m_overran;
        dialog.end(OVERRAN);
    });
    bound.start(step.bound);
    int handled = 0;
    if (step.closeAt != 0)
        dialog.setMessageWatch([&](UINT message) {
            // With times at 2, the first matching message only counts and the second closes the
            // window; the equality keeps a third from closing it again.
            if (message == step.closeAt && ++handled == step.times)
                dialog.widget().close();
        });
    dialog.runLoop();
    // The watch refers to locals of this call, so it has to be removed before they go out of
    // scope.
    dialog.setMessageWatch({});
}

} // namespace platform
