/*
 * Runs message boxes and dialogs without a user. A scripted object on the stack takes over
 * showMessageBox or runDialog for as long as it lives, answers from a queue and logs what it was
 * shown. With the queue empty it still answers, and counts the call, so a test can tell an
 * expected box from a surprise. DialogWindow objects go through the same ScriptedDialogs queue
 * when runModal is called, where a step may give a result outright or let the window run its own
 * message loop up to a bound.
 */
#include "desktop/DialogRunner.h"
#include "desktop/DialogWindow.h"
#include "desktop/MessageBoxes.h"
#include "desktop/SystemColors.h"
#include "system/MessageWindow.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(ScriptedMessageBoxes, AnswersFromTheQueueAndLogsEachBox)
{
    ScriptedMessageBoxes boxes;
    boxes.answer(ANSWER_NO);
    EXPECT_EQ(showMessageBox({0, 10528, u"Cutwork designs cannot be opened.", u"Tavelnor", MessageIcon::Warning,
                  MessageButtons::YesNo}),
        ANSWER_NO);
    EXPECT_EQ(boxes.unanswered(), 0u);
    // Nothing queued: the first button, and counted.
    EXPECT_EQ(showMessageBox({0, 0, u"Save changes?", u"Tavelnor", MessageIcon::Question, MessageButtons::YesNoCancel}),
        ANSWER_YES);
    EXPECT_EQ(boxes.unanswered(), 1u);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].stringId, 10528u);
    EXPECT_EQ(boxes.shown()[0].caption, u"Tavelnor");
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(boxes.shown()[1].icon, MessageIcon::Question);
}

TEST(ScriptedMessageBoxes, NestedScriptsRestoreTheOuterOne)
{
    ScriptedMessageBoxes outer;
    {
        // The newest script takes the boxes while it lives. Its end at the closing brace hands
        // them back to the outer one, so each logs one box and neither logs two.
        ScriptedMessageBoxes inner;
        showMessageBox({});
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    showMessageBox({});
    EXPECT_EQ(outer.shown().size(), 1u);
}

TEST(ScriptedDialogs, ActsOnTheDialogAndReturnsTheQueuedResult)
{
    ScriptedDialogs dialogs;
    QDialog dialog;
    dialog.setObjectName("TextInput");
    auto* edit = new QLineEdit(&dialog);
    // The action runs on the dialog inside runDialog, before the result is returned, so it can
    // fill in fields as a user would before pressing OK.
    dialogs.queue(QDialog::Accepted, [](QDialog& d) { d.findChild<QLineEdit*>()->setText("ABC"); });
    EXPECT_EQ(runDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "ABC");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The queue was used up by the first run, so the same dialog is now rejected and counted as
    // unscripted, yet still logged by its object name.
    EXPECT_EQ(runDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(dialogs.unscripted(), 1u);
    EXPECT_EQ(dialogs.shown(), (std::vector<QString> {"TextInput", "TextInput"}));
}

namespace {

constexpr UINT TICK = 0x8101;

// A dialog that posts itself ticks from its first show and ends itself after the last, or
// never when asked to run on.
class CTicking : public DialogWindow {
public:
    CTicking(int ticks, bool endsItself)
        : m_ticks(ticks)
        , m_endsItself(endsItself)
    {
        widget().setObjectName("Ticking");
        // Each tick posts the next one instead of looping, so every step passes through the
        // message loop, where a script can step in. With 5 ticks, tick 3 posts 4, and tick 4 finds
        // 4 + 1 < 5 false and ends the dialog.
        setHandler(TICK, [this](const Message& m) {
            handled.push_back(int(m.wParam));
            if (int(m.wParam) + 1 < m_ticks)
                postMessage(handle(), {TICK, m.wParam + 1});
            else if (m_endsItself)
                end(DIALOG_OK);
            return 0;
        });
    }
    std::vector<int> handled;
    bool destroyed = false;

protected:
    // The chain starts at the first show, so a window that is never shown handles no tick at all.
    // The tests use that to tell the two cases apart.
    void onFirstShow() override { postMessage(handle(), {TICK, 0}); }
    void onDestroy() override { destroyed = true; }

private:
    int m_ticks;
    bool m_endsItself;
};

} // namespace

TEST(ScriptedDialogs, ADialogWindowRunsItsOwnLoopWithinItsBound)
{
    ScriptedDialogs dialogs;
    // Steps are taken in queue order: this one serves the first dialog, and the 50 ms one serves
    // the second, which would otherwise run on without an end.
    dialogs.queueOwnLoop();
    dialogs.queueOwnLoop(std::chrono::milliseconds(50));
    CTicking ending(5, true);
    EXPECT_EQ(ending.runModal(), DIALOG_OK);
    EXPECT_EQ(ending.handled, (std::vector<int> {0, 1, 2, 3, 4}));
    EXPECT_TRUE(ending.destroyed);
    // Handles ticks 0 and 1 and then waits with nothing posted and no call to end, so only the
    // bound can stop its loop.
    CTicking running(2, false);
    EXPECT_EQ(running.runModal(), ScriptedDialogs::OVERRAN);
    EXPECT_EQ(dialogs.overran(), 1u);
    EXPECT_EQ(dialogs.shown(), (std::vector<QString> {"Ticking", "Ticking"}));
}

TEST(ScriptedDialogs, ADialogWindowIsClosedAtTheChosenMessage)
{
    ScriptedDialogs dialogs;
    // The close comes once ticks 0, 1 and 2 have been handled. The dialog would have ended itself
    // with DIALOG_OK at tick 9, so DIALOG_CANCEL shows that the script closed it.
    dialogs.queueCloseAt(TICK, 3);
    CTicking dialog(10, true);
    EXPECT_EQ(dialog.runModal(), DIALOG_CANCEL);
    EXPECT_EQ(dialog.handled, (std::vector<int> {0, 1, 2}));

    // A result step ends a window without showing it; no step at all rejects it.
    dialogs.queue(7);
    CTicking unshown(3, true);
    EXPECT_EQ(unshown.runModal(), 7);
    EXPECT_FALSE(unshown.wasShown());
    CTicking unscripted(3, true);
    EXPECT_EQ(unscripted.runModal(), DIALOG_CANCEL);
    EXPECT_TRUE(unscripted.handled.empty());
    EXPECT_EQ(dialogs.unscripted(), 1u);
}

// Windows paint every pixel themselves: a dialog that draws nothing of its own shows its face.
TEST(DialogWindow, PaintsItsFace)
{
    CTicking dialog(1, true);
    dialog.widget().resize(40, 30);
    // Grabbing renders the widget without running the dialog, so no tick plays a part here. The
    // middle pixel is checked against the face colour, then the last pixel of the 40 by 30 image
    // against the first.
    const QImage shot = dialog.widget().grab().toImage();
    const COLORREF face = systemColor(SystemColor::ButtonFace);
    EXPECT_EQ(shot.pixelColor(20, 15), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    EXPECT_EQ(shot.pixelColor(39, 29), shot.pixelColor(0, 0));
}
