#pragma once
// Message boxes go through one service of the process: on screen a modal box; in tests a
// scripted service that answers from a queue and logs each box, so that no test waits in a
// modal loop.

#include "system/types.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The answers, with the values the system's code compares them to.
constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_ABORT = 3;
constexpr int ANSWER_RETRY = 4;
constexpr int ANSWER_IGNORE = 5;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

struct MessageBoxRequest {
    HWND owner = 0;
    UINT stringId = 0; // the string table entry of the text, 0 for a text made up at run time
    std::u16string text;
    std::u16string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool topmost = false; // stays above every other window
};

// The answer of a task dialog and the state of its verification check box.
struct TaskDialogAnswer {
    int answer = ANSWER_OK;
    bool verified = false;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box and returns the answer.
    virtual int show(const MessageBoxRequest& request) = 0;
    // The box with a verification check box (unchecked at first) under its text.
    virtual TaskDialogAnswer showTask(const MessageBoxRequest& request, const std::u16string& verification) = 0;
};

// The service in use: the on-screen one unless another has been installed.
MessageBoxService& messageBoxes();
int showMessageBox(const MessageBoxRequest& request);
// A box of the current string table: the text of its id (or the text given, made from it) and
// the caption of its id; logged with the text's id.
int showStringMessage(HWND owner, UINT textId, std::u16string text, UINT captionId, MessageIcon icon,
    MessageButtons buttons = MessageButtons::Ok);
int showStringMessage(HWND owner, UINT textId, UINT captionId, MessageIcon icon,
    MessageButtons buttons = MessageButtons::Ok);
TaskDialogAnswer showTaskDialog(const MessageBoxRequest& request, const std::u16string& verification);

// Answers from a queue and installs itself for its lifetime (window thread only).
class ScriptedMessageBoxes final : public MessageBoxService {
public:
    struct Shown {
        UINT stringId;
        std::u16string caption;
        MessageIcon icon;
        std::u16string text;
        MessageButtons buttons;
        bool topmost;
        std::u16string verification; // empty for a plain box
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void answer(int answer) { m_answers.push_back(answer); }
    // The next task dialog's check box is ticked (else it stays unchecked).
    void verify() { m_verifications.push_back(true); }
    // A box with no answer queued takes its first button and is counted here.
    std::size_t unanswered() const { return m_unanswered; }
    const std::vector<Shown>& shown() const { return m_shown; }
    // Called as each box comes up, while its owner is as the user would find it.
    void setShowListener(std::function<void(const MessageBoxRequest&)> listener)
    {
        m_showListener = std::move(listener);
    }

    int show(const MessageBoxRequest& request) override;
    TaskDialogAnswer showTask(const MessageBoxRequest& request, const std::u16string& verification) override;

private:
    MessageBoxService* m_previous;
    std::deque<int> m_answers;
    std::deque<bool> m_verifications;
    std::vector<Shown> m_shown;
    std::size_t m_unanswered = 0;
    std::function<void(const MessageBoxRequest&)> m_showListener;
};

} // namespace platform
