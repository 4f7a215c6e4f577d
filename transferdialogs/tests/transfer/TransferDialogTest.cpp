// The progress dialog over its worker: closes before a run, and whole runs through the machine
// link library itself against the simulated machine served in process.

#include "transfer/TransferDialog.h"

#include "tests/SimulatedMachineTest.h"

#include "desktop/DialogRunner.h"
#include "desktop/Strings.h"
#include "model/machine/MachineFolderList.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "resource/FerrydeskStrings.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Names = std::vector<std::u16string>;

const BYTE BYTES[] = {1, 2, 3, 4, 5};

// A dialog closed by the user before its first show could start the worker.
class CClosedBeforeRun : public CTransferDialog {
public:
    using CTransferDialog::CTransferDialog;

protected:
    // Ends the dialog in place of the base's handling and does not call it, so no worker runs and
    // no machine is needed.
    void onFirstShow() override { end(platform::DIALOG_CANCEL); }
};

// Keeps the dialog's own order of failed items, which the tests compare as well.
Names FailedNames(const CTransferDialog& dialog)
{
    Names names;
    for (int i = 0; i < dialog.GetFailedCount(); ++i)
        names.push_back(dialog.GetFailedName(i));
    return names;
}

// Each operation accepts one kind of item and refuses the others, along with empty names, null
// data and a size of zero. Nothing is run, so a device of 0 will do.
TEST(TransferDialog, ItemsAreTakenForTheirOperationsOnly)
{
    CTransferDialog send(0, STORAGE_BUILT_IN, u"\\", COMM_OP_SEND_FILES);
    EXPECT_TRUE(send.AddData(u"a.svd", BYTES, sizeof BYTES));
    EXPECT_FALSE(send.AddData(u"", BYTES, sizeof BYTES));
    EXPECT_FALSE(send.AddData(u"a.svd", nullptr, 5));
    EXPECT_FALSE(send.AddData(u"a.svd", BYTES, 0));
    EXPECT_FALSE(send.AddFile(u"/no/such/file.svd"));
    EXPECT_FALSE(send.AddName(u"a.svd"));
    EXPECT_FALSE(send.AddRename(u"a", u"b"));

    CTransferDialog rename(0, STORAGE_BUILT_IN, u"\\", COMM_OP_RENAME_FOLDER);
    EXPECT_TRUE(rename.AddRename(u"a", u"b"));
    EXPECT_FALSE(rename.AddRename(u"a", u""));
    EXPECT_FALSE(rename.AddName(u"a"));

    CTransferDialog erase(0, STORAGE_BUILT_IN, u"\\", COMM_OP_ERASE_FILES);
    EXPECT_TRUE(erase.AddName(u"a"));
    // A null name is refused like an empty one.
    EXPECT_FALSE(erase.AddName(nullptr));
    EXPECT_FALSE(erase.AddData(u"a", BYTES, sizeof BYTES));
}

// Items that were added but never tried must be reported as failed, so a caller does not take an
// early close for success.
TEST(TransferDialog, ACloseBeforeTheRunFailsEveryItem)
{
    platform::StringsScope strings(FerrydeskStrings());
    platform::ScriptedDialogs dialogs;
    dialogs.queueOwnLoop();
    CClosedBeforeRun dialog(0, STORAGE_BUILT_IN, u"\\", COMM_OP_RECEIVE_FILES);
    ASSERT_TRUE(dialog.AddName(u"a.svd"));
    ASSERT_TRUE(dialog.AddName(u"b.svd"));
    // 2 is the result of a run that did not fully succeed, against 1 for success.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.GetResult(), COMM_CANCELLED);
    EXPECT_EQ(FailedNames(dialog), (Names{u"a.svd", u"b.svd"}));
    // Counts what came back from the machine and not what was added: two names went in and nothing
    // was received.
    EXPECT_EQ(dialog.GetItemCount(), 0);
    // Two names failed, so index 2 is one past the end. Indexes out of range give an empty name.
    EXPECT_EQ(dialog.GetFailedName(2), u"");
    EXPECT_EQ(dialog.GetFailedName(-1), u"");
    EXPECT_FALSE(dialog.AddName(u"c.svd")) << "no items once the window has gone";
}

// The window title is already set when the dialog closes before its run, so no transfer is needed
// to read it. Operations without a title of their own share "Transferring Data".
TEST(TransferDialog, TitlesAndTextsFollowTheOperation)
{
    platform::StringsScope strings(FerrydeskStrings());
    const struct {
        int op;
        const char16_t* title;
    } cases[] = {
        {COMM_OP_LIST, u"Design List"},
        {COMM_OP_RECEIVE_FILES, u"Receive Designs"},
        {COMM_OP_RENAME_FILE, u"Transferring Data"},
        {COMM_OP_RENAME_FOLDER, u"Rename"},
        {COMM_OP_DELETE_FOLDER, u"Delete Folder"},
        {COMM_OP_RECEIVE_DATA, u"Transferring Data"},
    };
    platform::ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        dialogs.queueOwnLoop();
        CClosedBeforeRun dialog(0, STORAGE_BUILT_IN, u"\\", c.op);
        dialog.DoModal();
        EXPECT_EQ(dialog.widget().windowTitle().toStdU16String(), c.title);
        EXPECT_EQ(dialog.Text(), u"Please wait...");
    }
}

TEST(TransferDialog, ARunWithoutTheLibraryFailsEveryItem)
{
    // The library stays bound for the rest of the process, so its absence can be tested only while
    // nothing has bound it yet.
    if (GetUsbLibrary())
        GTEST_SKIP() << "an earlier test of this process bound the library";
    platform::StringsScope strings(FerrydeskStrings());
    // Must come before DoModal, which is where the worker looks for the library.
    SetUsbLibraryFolder(std::filesystem::path("/nonexistent"));
    platform::ScriptedDialogs dialogs;
    dialogs.queueOwnLoop();
    CTransferDialog dialog(0, STORAGE_BUILT_IN, u"\\", COMM_OP_SEND_FILES);
    ASSERT_TRUE(dialog.AddData(u"a.svd", BYTES, sizeof BYTES));
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.GetResult(), COMM_LIBRARY_NOT_BOUND);
    EXPECT_EQ(FailedNames(dialog), Names{u"a.svd"});
}

// Runs whole transfers against the simulated machine and reads the built-in storage directly to
// see what was written.
class TransferDialogOnMachine : public SimulatedMachineTest {
protected:
    // Runs the dialog's own loop until it ends itself, within the runner's bound.
    int Run(CTransferDialog& dialog)
    {
        m_dialogs.queueOwnLoop();
        const int result = dialog.DoModal();
        EXPECT_EQ(m_dialogs.overran(), 0u) << "the dialog did not end";
        return result;
    }

    // Empty when the file does not exist, so a test can check presence and content with the same
    // call.
    std::optional<std::vector<BYTE>> Stored(const char* path) const
    {
        return m_machine->storage(STORAGE_BUILT_IN)->readFile(path);
    }

    platform::StringsScope m_strings{FerrydeskStrings()};
    platform::ScriptedDialogs m_dialogs;
};

TEST_F(TransferDialogOnMachine, SendsThreeAndListsThem)
{
    CTransferDialog send(m_device, STORAGE_BUILT_IN, u"\\EMB", COMM_OP_SEND_FILES);
    for (const char16_t* name : {u"a.svd", u"b.svd", u"c.svd"})
        ASSERT_TRUE(send.AddData(name, BYTES, sizeof BYTES));
    EXPECT_EQ(Run(send), 1);
    EXPECT_EQ(send.GetResult(), COMM_OK);
    // 20 for each of the three items.
    EXPECT_EQ(send.Progress().Position(), 60) << "the bar was full";
    EXPECT_EQ(send.GetFailedCount(), 0);
    EXPECT_EQ(Stored("\\EMB\\c.svd"), std::vector<BYTE>(std::begin(BYTES), std::end(BYTES)));

    // A separate dialog lists the folder. This operation needs no items added, and the listing
    // comes back as its single item of data.
    CTransferDialog list(m_device, STORAGE_BUILT_IN, u"\\EMB", COMM_OP_LIST);
    EXPECT_EQ(Run(list), 1);
    ASSERT_EQ(list.GetItemCount(), 1);
    const auto entries = ParseMachineFolderList(list.GetItemData(0));
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const auto& entry : *entries)
        names.push_back(entry.name);
    // Looks for one of the sent names and does not compare the whole listing, so other entries in
    // the folder do no harm.
    EXPECT_NE(std::find(names.begin(), names.end(), "b.svd"), names.end());
}

// The refused name stands between two good ones to show that the run goes on after a failure.
// AddData accepts "b*.svd", and the refusal comes from the machine during the run.
TEST_F(TransferDialogOnMachine, ARefusedItemFillsTheBarAndIsNamed)
{
    CTransferDialog send(m_device, STORAGE_BUILT_IN, u"\\EMB", COMM_OP_SEND_FILES);
    for (const char16_t* name : {u"a.svd", u"b*.svd", u"c.svd"})
        ASSERT_TRUE(send.AddData(name, BYTES, sizeof BYTES));
    // One failed item is enough for 2, although c.svd is stored afterwards.
    EXPECT_EQ(Run(send), 2);
    EXPECT_EQ(send.GetResult(), MACHINE_SAVE_FAILED);
    EXPECT_EQ(send.Progress().Position(), send.Progress().High());
    EXPECT_EQ(FailedNames(send), Names{u"b*.svd"});
    EXPECT_TRUE(Stored("\\EMB\\c.svd"));
}

TEST_F(TransferDialogOnMachine, ACloseMidRunIsNoSuccess)
{
    // Four items, so that work remains when the close arrives after the first progress message.
    CTransferDialog send(m_device, STORAGE_BUILT_IN, u"\\EMB", COMM_OP_SEND_FILES);
    for (const char16_t* name : {u"a.svd", u"b.svd", u"c.svd", u"d.svd"})
        ASSERT_TRUE(send.AddData(name, BYTES, sizeof BYTES));
    m_dialogs.queueCloseAt(WM_COMM_PROGRESS); // once progress 0 has arrived
    // Called directly and not through Run, which would queue a loop without the scripted close.
    EXPECT_EQ(send.DoModal(), 2);
    EXPECT_EQ(m_dialogs.overran(), 0u);
    EXPECT_EQ(send.Progress().Target(), 40);
    EXPECT_NE(send.GetResult(), COMM_OK);
    // How many items get through before the worker stops depends on timing, so the count has just
    // a lower bound. The last item, d.svd, must be among the failed ones.
    EXPECT_GE(send.GetFailedCount(), 1);
    EXPECT_EQ(send.GetFailedName(send.GetFailedCount() - 1), u"d.svd");
}

} // namespace
