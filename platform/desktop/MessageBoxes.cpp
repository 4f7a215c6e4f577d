/*
 * Turns a request into a modal Qt message box and the clicked button back into an ANSWER_ value.
 * The free functions go through messageBoxes(), which picks the service at each call: the one
 * g_service points to, or the on-screen one while that is null. ScriptedMessageBoxes sets
 * g_service in its constructor and restores it in its destructor, so callers need no change. Both
 * services share ButtonsOf, so the first entry of a set is the default button on screen and also
 * the answer of a script with an empty queue.
 */
#include "desktop/MessageBoxes.h"

#include "desktop/QtText.h"
#include "desktop/Strings.h"
#include "desktop/Window.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace platform {

namespace {

// Ties a Qt button to its answer, as Qt's button values differ from the ANSWER_ constants.
struct tagButton {
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of each set, first the default, with their answers.
std::vector<tagButton> ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return {{QMessageBox::Ok, ANSWER_OK}};
    case MessageButtons::OkCancel: return {{QMessageBox::Ok, ANSWER_OK}, {QMessageBox::Cancel, ANSWER_CANCEL}};
    case MessageButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, ANSWER_ABORT}, {QMessageBox::Retry, ANSWER_RETRY}, {QMessageBox::Ignore, ANSWER_IGNORE}};
    case MessageButtons::YesNoCancel:
        return {{QMessageBox::Yes, ANSWER_YES}, {QMessageBox::No, ANSWER_NO}, {QMessageBox::Cancel, ANSWER_CANCEL}};
    case MessageButtons::YesNo: return {{QMessageBox::Yes, ANSWER_YES}, {QMessageBox::No, ANSWER_NO}};
    case MessageButtons::RetryCancel: return {{QMessageBox::Retry, ANSWER_RETRY}, {QMessageBox::Cancel, ANSWER_CANCEL}};
    }
    // Reached only by a value outside the enumeration. The list must not be empty, as the callers
    // take its front().
    return {{QMessageBox::Ok, ANSWER_OK}};
}

QMessageBox::Icon ToIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

class ScreenMessageBoxes final : public MessageBoxService {
public:
    int show(const MessageBoxRequest& request) override { return run(request, nullptr, nullptr); }

    TaskDialogAnswer showTask(const MessageBoxRequest& request, const std::u16string& verification) override
    {
        TaskDialogAnswer out;
        out.answer = run(request, &verification, &out.verified);
        return out;
    }

private:
    // Both pointers come together: null for a plain box, set for a task dialog. So whenever
    // verified is set, the box has a check box to read after exec.
    static int run(const MessageBoxRequest& request, const std::u16string* verification, bool* verified)
    {
        const Window* owner = Window::fromHandle(request.owner);
        QMessageBox box(ToIcon(request.icon), toQString(request.caption), toQString(request.text), QMessageBox::NoButton,
            owner ? &owner->widget() : nullptr);
        if (request.topmost)
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        const auto buttons = ButtonsOf(request.buttons);
        for (const tagButton& b : buttons)
            box.addButton(b.button);
        box.setDefaultButton(buttons.front().button);
        if (verification)
            box.setCheckBox(new QCheckBox(toQString(*verification))); // the box owns it
        const int clicked = box.exec();
        if (verified)
            *verified = box.checkBox()->isChecked();
        for (const tagButton& b : buttons) {
            // exec returns the Qt value of the clicked button, so Cancel in an OkCancel box
            // arrives here as QMessageBox::Cancel and leaves as ANSWER_CANCEL.
            if (clicked == b.button)
                return b.answer;
        }
        // Closed without a button: Cancel where there is one, else the default.
        for (const tagButton& b : buttons) {
            if (b.answer == ANSWER_CANCEL)
                return b.answer;
        }
        return buttons.front().answer;
    }
};

MessageBoxService* g_service = nullptr;

} // namespace

// Ask anew for each box rather than keep the reference: it may be to a scripted service with a
// shorter life.
MessageBoxService& messageBoxes()
{
    static ScreenMessageBoxes screen;
    return g_service ? *g_service : screen;
}

int showMessageBox(const MessageBoxRequest& request) { return messageBoxes().show(request); }

int showStringMessage(HWND owner, UINT textId, std::u16string text, UINT captionId, MessageIcon icon,
    MessageButtons buttons)
{
    MessageBoxRequest request;
    request.owner = owner;
    request.stringId = textId;
    request.text = std::move(text);
    request.caption = loadString(captionId);
    request.icon = icon;
    request.buttons = buttons;
    return showMessageBox(request);
}

int showStringMessage(HWND owner, UINT textId, UINT captionId, MessageIcon icon, MessageButtons buttons)
{
    return showStringMessage(owner, textId, loadString(textId), captionId, icon, buttons);
}

TaskDialogAnswer showTaskDialog(const MessageBoxRequest& request, const std::u16string& verification)
{
    return messageBoxes().showTask(request, verification);
}

// Installations nest and must end in reverse order: with A installed, then B, the end of B brings
// A back, and the end of A brings back what was there before it.
ScriptedMessageBoxes::ScriptedMessageBoxes()
    : m_previous(g_service)
{
    g_service = this;
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { g_service = m_previous; }

int ScriptedMessageBoxes::show(const MessageBoxRequest& request)
{
    m_shown.push_back({request.stringId, request.caption, request.icon, request.text, request.buttons, request.topmost, {}});
    if (m_showListener)
        m_showListener(request);
    // Tested after the listener has run, so a listener can still queue the answer to the very box
    // it is told of.
    if (m_answers.empty()) {
        ++m_unanswered;
        return ButtonsOf(request.buttons).front().answer;
    }
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

TaskDialogAnswer ScriptedMessageBoxes::showTask(const MessageBoxRequest& request, const std::u16string& verification)
{
    // show logs the box and calls the listener first, so the listener finds the entry's
    // verification still empty.
    const int answer = show(request);
    m_shown.back().verification = verification;
    // Each task dialog uses up one entry: after a single verify(), the first dialog comes back
    // verified and the second does not.
    const bool verified = !m_verifications.empty() && m_verifications.front();
    if (!m_verifications.empty())
        m_verifications.pop_front();
    return {answer, verified};
}

} // namespace platform
