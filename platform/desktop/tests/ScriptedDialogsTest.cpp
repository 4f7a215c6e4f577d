#include "desktop/DialogRunner.h"
#include "desktop/MessageBoxes.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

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
    dialogs.queue(QDialog::Accepted, [](QDialog& d) { d.findChild<QLineEdit*>()->setText("ABC"); });
    EXPECT_EQ(runDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "ABC");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(runDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(dialogs.unscripted(), 1u);
    EXPECT_EQ(dialogs.shown(), (std::vector<QString> {"TextInput", "TextInput"}));
}
