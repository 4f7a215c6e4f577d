#include "desktop/DialogRunner.h"

#include <QDialog>

namespace platform {

namespace {

class ScreenDialogs final : public DialogRunner {
public:
    int run(QDialog& dialog) override { return dialog.exec(); }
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

void ScriptedDialogs::queue(int result, Action action) { m_steps.push_back({result, std::move(action)}); }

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
    if (step.action)
        step.action(dialog);
    dialog.setResult(step.result);
    return step.result;
}

} // namespace platform
