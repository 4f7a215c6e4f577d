// The Write a Design dialog on fake flash drives and against the in-process simulator: the name
// it writes, the replace question, the pattern limit of the built-in memory, the ready check,
// remembered folders, renaming, a pulled drive and failed drive writes.

#include "write/WriteDesignDlg.h"

#include "tests/SimulatedMachineTest.h"
#include "tests/WhenShown.h"

#include "desktop/ComboBox.h"
#include "desktop/ContextMenu.h"
#include "desktop/DialogRunner.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "machine-sim/Storage.h"
#include "manage/ManageMenus.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/StitchWord.h"
#include "resource/FerrydeskStrings.h"
#include "system/DeviceInterface.h"
#include "system/FileError.h"
#include "system/FolderEntries.h"
#include "system/Utf16.h"
#include "system/VolumeNotifier.h"
#include "system/VolumeProvider.h"
#include "testing/DesignWriter.h"
#include "testing/FakeVolumes.h"
#include "testing/FileBytes.h"
#include "testing/FileSizeLimit.h"
#include "testing/TestFolders.h"
#include "write/RenameDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;

namespace {

// Builds a small design whose bytes depend on the fill count: a first move of 1, then that many
// moves alternating -1 and 1, then the end word. Different counts give different contents, so
// Design(1) can stand for an old file and Design(4) for the one being written, and comparing bytes
// tells which of them is stored.
std::vector<BYTE> Design(int fill)
{
    testing_support::SvdFixture f;
    f.words = {MakeMove(1, 0)};
    for (int i = 0; i < fill; ++i)
        f.words.push_back(MakeMove(i % 2 ? 1 : -1, 0));
    f.words.push_back(STITCH_WORD_END);
    return testing_support::BuildSvd(f);
}

// Row texts in list order, so comparing them checks the order and the count as well as the names.
Names Texts(const CFolderListCtrl& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

// Gives the string ids of the boxes in the order shown. The record grows over a whole test, so
// later checks must count the earlier boxes too. A box whose text is put together, such as the
// replace question, appears as 0.
std::vector<UINT> BoxIds(const platform::ScriptedMessageBoxes& boxes)
{
    std::vector<UINT> ids;
    for (const auto& shown : boxes.shown())
        ids.push_back(shown.stringId);
    return ids;
}

// Makes the dialog's handlers callable from a test and finds its controls by object name, which is
// the resource id in decimal. The lookups dereference the result directly, so they may be used
// only for ids the dialog really has.
class CTestWriteDesignDlg : public CWriteDesignDlg {
public:
    using CWriteDesignDlg::CWriteDesignDlg;
    using CWriteDesignDlg::OnDeviceChange;
    using CWriteDesignDlg::onInitDialog;

    QPushButton& Button(UINT id) const { return *widget().findChild<QPushButton*>(QString::number(id)); }
    void Press(UINT id) const { Button(id).click(); }
    QCheckBox& ReadyCheck() const { return *widget().findChild<QCheckBox*>(QString::number(IDC_WRITE_READY_TO_SEW)); }
    QString NameShown() const { return widget().findChild<QLabel*>(QString::number(IDC_WRITE_NAME))->text(); }
};

// Flash drives only (mode 0).
class WriteDesignOnDrive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to exist before a dialog opens, because the tests pass it as the
        // remembered folder.
        m_folder = fs::path(m_stick.mountPath) / "EMB";
        fs::create_directories(m_folder);
    }
    // Opens the dialog without a machine: the device handle is 0 and so is the mode. An empty
    // folder path is passed as a null pointer, meaning nothing is remembered. Initialization is
    // called directly instead of running a modal loop, so tests follow the dialog through
    // GetEndResult, which stays 0 while it is open.
    std::unique_ptr<CTestWriteDesignDlg> Open(const char16_t* fileName, const fs::path& folder)
    {
        // Kept in a named local so that the pointer given to the constructor stays valid until
        // onInitDialog has run.
        const std::u16string remembered = folder.u16string();
        auto dialog = std::make_unique<CTestWriteDesignDlg>(0, m_design.data(), DWORD(m_design.size()), fileName,
            WRITE_KIND_DESIGN, FALSE, FALSE, MACHINE_ID_R5XF, remembered.empty() ? nullptr : remembered.c_str(), nullptr,
            nullptr, nullptr, 0);
        EXPECT_TRUE(dialog->onInitDialog());
        return dialog;
    }

    platform::StringsScope m_strings {FerrydeskStrings()};
    platform::ScriptedMessageBoxes m_boxes;
    platform::ScriptedDialogs m_dialogs;
    // The order of these members matters, since each is built from the one before: the folder is
    // the root of the fake volumes, the scope installs those volumes, and the stick is plugged
    // into them. SetUp then relies on the stick's mount path.
    fs::path m_root = testing_support::freshFolder("WriteDesignDrives");
    std::shared_ptr<CFakeVolumes> m_volumes = std::make_shared<CFakeVolumes>(m_root);
    platform::ScopedVolumeProvider m_scope {m_volumes};
    platform::Volume m_stick = m_volumes->Plug("stick", platform::VolumeKind::Removable, "STICK");
    fs::path m_folder;
    std::vector<BYTE> m_design = Design(4);
};

} // namespace

TEST_F(WriteDesignOnDrive, WritesTheTrimmedBaseWithALowerCaseExtension)
{
    // The second space sits before the full stop, so trimming the whole name would still leave
    // "rose .SVD". The base has to be trimmed on its own.
    auto dialog = Open(u" rose .SVD", m_folder);
    EXPECT_EQ(dialog->GetName(), u"rose.svd");
    EXPECT_EQ(dialog->NameShown(), QStringLiteral("rose.svd"));
    EXPECT_EQ(dialog->List().GetFolderInfo().level, 2) << "the drive's root and one folder below it";
    dialog->Press(IDC_WRITE_SEND);
    EXPECT_EQ(dialog->GetEndResult(), platform::DIALOG_OK);
    EXPECT_EQ(testing_support::readBytes(m_folder / "rose.svd"), m_design);
    EXPECT_EQ(dialog->GetFolder(), m_folder.u16string());
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(WriteDesignOnDrive, ANameListedInOtherCapitalsIsReplacedOnlyOnYes)
{
    testing_support::writeBytes(m_folder / "ROSE.SVD", Design(1));
    auto dialog = Open(u"rose.svd", m_folder);
    // Answers are queued before the press, because the question is asked and answered inside the
    // click.
    m_boxes.answer(platform::ANSWER_NO);
    dialog->Press(IDC_WRITE_SEND);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    const auto& question = m_boxes.shown()[0];
    // The question names the file as the folder lists it, not as the dialog would write it.
    EXPECT_EQ(question.text, u"ROSE.SVD" + FerrydeskStrings().text(13511));
    EXPECT_EQ(question.caption, u"Save As");
    EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, platform::MessageIcon::Warning);
    EXPECT_EQ(dialog->GetEndResult(), 0) << "the dialog stays open";
    EXPECT_EQ(testing_support::readBytes(m_folder / "ROSE.SVD"), Design(1));

    m_boxes.answer(platform::ANSWER_YES);
    dialog->Press(IDC_WRITE_SEND);
    EXPECT_EQ(dialog->GetEndResult(), platform::DIALOG_OK);
    // The new bytes go in under the listed spelling. On a file system that tells capitals apart,
    // writing to "rose.svd" would have left two files.
    EXPECT_EQ(testing_support::readBytes(m_folder / "ROSE.SVD"), m_design);
    EXPECT_FALSE(fs::exists(m_folder / "rose.svd")) << "the listed file is replaced, not joined by another";
}

TEST_F(WriteDesignOnDrive, AFailedWriteLeavesTheOldFileAndShowsTheSystemsText)
{
    testing_support::writeBytes(m_folder / "rose.svd", Design(1));
    auto dialog = Open(u"rose.svd", m_folder);
    {
        // The disk takes no more than a few bytes.
        const testing_support::FileSizeLimit full(8);
        // The size limit ends with this block, so the read-only case further down fails for its
        // own reason, EACCES, and not again with EFBIG.
        m_boxes.answer(platform::ANSWER_YES);
        dialog->Press(IDC_WRITE_SEND);
    }
    // Both texts are put together at run time, hence two zero ids: the replace question first,
    // then the failure.
    ASSERT_EQ(BoxIds(m_boxes), (std::vector<UINT> {0, 0}));
    const auto& failure = m_boxes.shown()[1];
    EXPECT_EQ(failure.caption, u"Error");
    EXPECT_EQ(failure.icon, platform::MessageIcon::Warning);
    // The message gives the system's text, a line break and the full path of the target, so the
    // user sees the name they chose even if the bytes went elsewhere first.
    EXPECT_EQ(failure.text, platform::errorText(EFBIG) + u"\n" + (m_folder / "rose.svd").u16string());
    EXPECT_EQ(dialog->GetEndResult(), 0);
    EXPECT_EQ(testing_support::readBytes(m_folder / "rose.svd"), Design(1));

    // A read-only file is refused as the system refuses it, also for root.
    ::chmod((m_folder / "rose.svd").c_str(), 0444);
    m_boxes.answer(platform::ANSWER_YES);
    dialog->Press(IDC_WRITE_SEND);
    // The record now holds two question and failure pairs, which puts the new failure at index 3.
    ASSERT_EQ(m_boxes.shown().size(), 4u);
    EXPECT_EQ(m_boxes.shown()[3].text, platform::errorText(EACCES) + u"\n" + (m_folder / "rose.svd").u16string());
    EXPECT_EQ(testing_support::readBytes(m_folder / "rose.svd"), Design(1));
    std::vector<platform::FolderEntry> entries;
    platform::listFolder(m_folder, entries);
    EXPECT_EQ(entries.size(), 1u) << "no temporary file is left";
}

TEST_F(WriteDesignOnDrive, RenamingKeepsTheExtension)
{
    auto dialog = Open(u"rose.svd", m_folder);
    m_dialogs.queueOwnLoop();
    QString shownName;
    // Press below does not return until the rename dialog closes, so its input has to be arranged
    // beforehand. The callback runs once the widget named "2003" is shown, and its click on OK is
    // what ends the loop.
    const WhenShown rename("2003", [&](QWidget& w) {
        auto* edit = w.findChild<QLineEdit*>(QString::number(IDC_RENAME_EDIT));
        shownName = edit->text();
        edit->setText(QStringLiteral(" tulip "));
        w.findChild<QPushButton*>(QString::number(platform::DIALOG_OK))->click();
    });
    dialog->Press(IDC_WRITE_RENAME);
    // Only the base is offered for editing. The typed " tulip " is trimmed and the old extension
    // is put back, giving "tulip.svd".
    EXPECT_EQ(shownName, QStringLiteral("rose"));
    EXPECT_EQ(dialog->GetName(), u"tulip.svd");
    EXPECT_EQ(dialog->NameShown(), QStringLiteral("tulip.svd"));

    // A name without a full stop has no base to rename.
    auto plain = Open(u"rose", m_folder);
    plain->Press(IDC_WRITE_RENAME);
    EXPECT_EQ(plain->GetName(), u"rose");
    // The count is still 1 from the first rename, so this press opened no dialog at all.
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
}

TEST_F(WriteDesignOnDrive, TheRenameDialogKeepsABadNameOpen)
{
    CRenameDlg rename(u"rose");
    rename.Edit().setText(QStringLiteral(" a:b "));
    rename.OnOK();
    // The colon is refused with a box, and GetName still gives the starting name. The same dialog
    // then accepts a corrected text, which shows that a refusal does not end it.
    EXPECT_EQ(BoxIds(m_boxes), std::vector<UINT> {13523});
    EXPECT_EQ(m_boxes.shown()[0].caption, u"Confirm");
    EXPECT_EQ(rename.GetName(), u"rose");
    EXPECT_EQ(rename.Edit().maxLength(), 236);
    rename.Edit().setText(QStringLiteral(" b "));
    rename.OnOK();
    EXPECT_EQ(rename.GetName(), u"b");
}

TEST_F(WriteDesignOnDrive, APulledDriveBringsBackTheLocationsOrClosesTheDialog)
{
    // The second drive leaves something to show after the first is pulled; without it the dialog
    // would close at the first notice.
    const platform::Volume other = m_volumes->Plug("other", platform::VolumeKind::Removable, "OTHER");
    auto dialog = Open(u"rose.svd", m_folder);
    const auto removed = [&](platform::VolumeId id) {
        // The volume goes before the notice is sent, so the dialog finds only the remaining drives
        // when it rebuilds its list.
        m_volumes->Unplug(id);
        platform::VolumeNotice notice {{id}};
        dialog->OnDeviceChange(platform::Message(platform::DEVICE_CHANGE_MESSAGE, platform::DEVICE_REMOVED, 0,
            platform::MessagePayload::make<platform::VolumeNotice>(notice)));
    };
    removed(m_stick.id);
    // Level 0 is the list of locations. The folder that was open lay on the pulled stick, so the
    // dialog cannot stay there.
    EXPECT_EQ(dialog->List().GetFolderInfo().level, 0);
    EXPECT_EQ(Texts(dialog->List()), Names {u"OTHER"});
    EXPECT_EQ(dialog->GetEndResult(), 0);
    removed(other.id);
    EXPECT_EQ(dialog->GetEndResult(), platform::DIALOG_CANCEL) << "nothing is left to show";
}

TEST_F(WriteDesignOnDrive, NothingToShowGivesTheHintOfTheMode)
{
    // With the stick gone and a device handle of 0, none of the three modes has a place to list.
    m_volumes->Unplug(m_stick.id);
    const struct {
        int mode;
        UINT hint;
    } cases[] = {{0, 13513}, {1, 13514}, {2, 13512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // A recorder for each case, hiding the fixture's, so that every case sees just its own box
        // at index 0.
        platform::ScriptedMessageBoxes boxes;
        CTestWriteDesignDlg dialog(0, m_design.data(), DWORD(m_design.size()), u"rose.svd", WRITE_KIND_DESIGN,
            c.mode != 0, FALSE, MACHINE_ID_R5XF, nullptr, nullptr, nullptr, nullptr, c.mode);
        // A false result means the dialog does not open; the hint has already been shown by then.
        EXPECT_FALSE(dialog.onInitDialog());
        EXPECT_EQ(BoxIds(boxes), std::vector<UINT> {c.hint});
        EXPECT_EQ(boxes.shown()[0].caption, u"Confirm");
    }
}

namespace {

// The machine's memories, with a flash drive for the machine-or-drive mode.
class WriteDesignOnMachine : public SimulatedMachineTest {
protected:
    void TearDown() override
    {
        SimulatedMachineTest::TearDown();
        // Checked for every test of this fixture once the simulator is down, so a nonzero count
        // fails a test whose own checks all passed.
        EXPECT_EQ(m_dialogs.overran(), 0u);
    }
    // The dialog owns the device it is given: each gets its own.
    HANDLE OpenDevice()
    {
        int state = -1;
        return GetUsbLibrary()->GetConnectedDevice(nullptr, MACHINE_LOCK_INFINITE, &state, MACHINE_ID_R5XF);
    }
    // Opens the dialog on a device of its own; mode 1 offers the machine alone and mode 2 also
    // flash drives. A non-null ready pointer turns on the ready to sew choice, gives its starting
    // state and takes the final one back, so it must outlive the dialog, as must storage. Opening
    // lists the remembered folder in a transfer dialog, so one entry is already in m_dialogs
    // before a test presses anything.
    std::unique_ptr<CTestWriteDesignDlg> Open(int kind, const char16_t* name, const char16_t* folder, int* storage,
        int* ready, int mode = 1)
    {
        m_dialogs.queueOwnLoop(); // the remembered folder's listing
        auto dialog = std::make_unique<CTestWriteDesignDlg>(OpenDevice(), m_design.data(), DWORD(m_design.size()),
            name, kind, TRUE, ready != nullptr, MACHINE_ID_R5XF, folder, storage, ready, nullptr, mode);
        EXPECT_TRUE(dialog->onInitDialog());
        return dialog;
    }
    machine_sim::Storage& BuiltIn() { return *m_machine->storage(STORAGE_BUILT_IN); }

    platform::StringsScope m_strings {FerrydeskStrings()};
    platform::ScriptedDialogs m_dialogs;
    platform::ScriptedMessageBoxes m_boxes;
    std::vector<BYTE> m_design = Design(4);
};

} // namespace

TEST_F(WriteDesignOnMachine, RememberedFoldersAreKeptWhileTheMachineListsThem)
{
    ASSERT_TRUE(BuiltIn().createFolder("\\EMB", "abc"));
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\abc\\x.svd", Design(2)));
    int storage = STORAGE_BUILT_IN;
    // EMB is level 1 below the memory and abc is level 2, so the dialog opens right inside the
    // remembered folder.
    auto kept = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB\\abc", &storage, nullptr);
    EXPECT_EQ(kept->List().GetFolderInfo().level, 2);
    EXPECT_EQ(kept->List().GetFolderInfo().path, u"\\EMB\\abc");
    EXPECT_EQ(Texts(kept->List()), Names {u"x.svd"});
    EXPECT_EQ(kept->GetFolder(), u"\\EMB\\abc");

    // The machine does not list this folder, so the dialog falls back to the choice of memories
    // and forgets the path instead of keeping one it cannot open.
    auto forgotten = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB\\gone", &storage, nullptr);
    EXPECT_EQ(forgotten->List().GetFolderInfo().level, 0);
    EXPECT_EQ(forgotten->GetFolder(), u"");
    EXPECT_EQ(Texts(forgotten->List()), (Names {u"Built-in", u"USB flash drive"}));
}

TEST_F(WriteDesignOnMachine, TheBuiltInMemoryTakesThirtyPatterns)
{
    // With 29 patterns stored, the next one is the thirtieth and still fits; the one after that
    // must be refused.
    for (int i = 0; i < 29; ++i)
        ASSERT_TRUE(BuiltIn().writeFile("\\ORD\\(UserST)\\p" + std::to_string(i) + ".stx", Design(1)));
    int storage = STORAGE_BUILT_IN;
    {
        auto dialog = Open(WRITE_KIND_STITCH_PATTERN, u"new.stx", u"\\ORD\\(UserST)", &storage, nullptr);
        ASSERT_EQ(dialog->List().GetFolderInfo().level, 1) << "the pattern folder is the memory's top";
        EXPECT_FALSE(dialog->Button(IDC_WRITE_MAKE_FOLDER).isEnabled());
        // The write runs a transfer dialog of its own, beyond the one Open queued for the listing.
        m_dialogs.queueOwnLoop();
        dialog->Press(IDC_WRITE_SEND);
        EXPECT_EQ(dialog->GetEndResult(), platform::DIALOG_OK);
        EXPECT_TRUE(m_boxes.shown().empty());
    }
    EXPECT_EQ(BuiltIn().readFile("\\ORD\\(UserST)\\new.stx"), m_design);

    auto full = Open(WRITE_KIND_STITCH_PATTERN, u"more.stx", u"\\ORD\\(UserST)", &storage, nullptr);
    // The limit is judged by the listed rows, so the list must be complete before the press means
    // anything.
    ASSERT_EQ(full->List().model().rowCount(), 30);
    // No loop is queued here: the refusal comes before any transfer starts, and the dialog stays
    // open for another choice.
    full->Press(IDC_WRITE_SEND);
    EXPECT_EQ(BoxIds(m_boxes), std::vector<UINT> {13525});
    EXPECT_EQ(m_boxes.shown()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(full->GetEndResult(), 0);
    EXPECT_FALSE(BuiltIn().isFile("\\ORD\\(UserST)\\more.stx"));
}

TEST_F(WriteDesignOnMachine, ReadyToSewAsksTheMachineFirstAndSelectsTheWrittenFile)
{
    int storage = STORAGE_BUILT_IN;
    // A starting value of 1 ticks the check box when the dialog opens.
    int ready = 1;
    {
        auto dialog = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB", &storage, &ready);
        ASSERT_TRUE(dialog->ReadyCheck().isChecked());
        // ReadyStateStatus reads type 4 with kind 0 as MACHINE_SEWING, so the ready check stops
        // the write and says why.
        m_machine->setState(4, 0);
        dialog->Press(IDC_WRITE_SEND);
        EXPECT_EQ(BoxIds(m_boxes), std::vector<UINT> {12523});
        // The one entry is the listing made by Open.
        EXPECT_EQ(m_dialogs.shown().size(), 1u) << "no transfer ran";
        EXPECT_EQ(dialog->GetEndResult(), 0);

        // Unticked, the write goes ahead (and the sewing machine refuses the transfer itself).
        dialog->ReadyCheck().setChecked(false);
        m_dialogs.queueOwnLoop();
        dialog->Press(IDC_WRITE_SEND);
        // The transfer did run this time and failed, so the dialog stays open with no end result.
        EXPECT_EQ(m_dialogs.shown().size(), 2u);
        EXPECT_EQ(dialog->GetEndResult(), 0);
    }
    EXPECT_EQ(ready, 0) << "the state goes back to the caller";
    EXPECT_FALSE(BuiltIn().isFile("\\EMB\\rose.svd"));

    // The machine has to be idle again, or the ready check would stop the second half as it did
    // the first.
    m_machine->setState(0, 0);
    ready = 1;
    storage = STORAGE_USB_DRIVE;
    // Puts a file into the folder on the drive, so that the remembered path is there for the
    // machine to list.
    ASSERT_TRUE(m_machine->storage(STORAGE_USB_DRIVE)->writeFile("\\EMB\\old.svd", Design(1)));
    auto dialog = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB", &storage, &ready);
    m_dialogs.queueOwnLoop();
    dialog->Press(IDC_WRITE_SEND);
    EXPECT_EQ(dialog->GetEndResult(), platform::DIALOG_OK);
    EXPECT_EQ(m_machine->storage(STORAGE_USB_DRIVE)->readFile("\\EMB\\rose.svd"), m_design);
    // The selection is optional, and the next line dereferences it, so the test must stop here
    // when nothing was selected.
    ASSERT_TRUE(m_machine->selectedFile());
    EXPECT_EQ(m_machine->selectedFile()->first, STORAGE_USB_DRIVE);
    EXPECT_EQ(storage, STORAGE_USB_DRIVE);
}

TEST_F(WriteDesignOnMachine, AFailedReadyQueryEndsTheWriteSilently)
{
    int storage = STORAGE_BUILT_IN;
    int ready = 1;
    auto dialog = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB", &storage, &ready);
    // The handle is closed behind the dialog's back, which makes the query itself fail. This
    // differs from a machine that answers that it is busy: there a box gives the reason, here none
    // appears. Either way the write does not start and the dialog stays open.
    platform::closeDevice(dialog->GetDevice()); // every query fails
    dialog->Press(IDC_WRITE_SEND);
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(dialog->GetEndResult(), 0);
}

namespace {

// Uses the same message id as the drive notices but carries a DeviceNotice instead of volume ids,
// so it speaks of the machine and not of a flash drive.
platform::Message DeviceInterfaceNotice(WPARAM change)
{
    return platform::Message(platform::DEVICE_CHANGE_MESSAGE, change, 0,
        platform::MessagePayload::make<platform::DeviceNotice>(platform::DeviceNotice {}));
}

} // namespace

TEST_F(WriteDesignOnMachine, ADeviceNoticeKeepsAMachineThatStillAnswers)
{
    int storage = STORAGE_BUILT_IN;
    auto dialog = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB", &storage, nullptr);
    // Kept for comparison: the same handle afterwards shows that the dialog did not drop the
    // device and open it again.
    const HANDLE device = dialog->GetDevice();
    // The machine answers the type query with another id than the type's (2): still there.
    dialog->OnDeviceChange(DeviceInterfaceNotice(platform::DEVICE_ARRIVED));
    EXPECT_EQ(dialog->GetDevice(), device);
    EXPECT_EQ(dialog->List().GetFolderInfo().path, u"\\EMB");
    EXPECT_TRUE(m_boxes.shown().empty());

    // Pulled: the handle goes, nothing is found, and a machine-only dialog has nothing to show.
    m_machine->unplug();
    // The machine is unplugged first, so the check made on this notice gets no answer.
    dialog->OnDeviceChange(DeviceInterfaceNotice(platform::DEVICE_REMOVED));
    EXPECT_EQ(dialog->GetDevice(), 0u);
    EXPECT_EQ(dialog->List().GetFolderInfo().level, 0);
    EXPECT_EQ(dialog->GetEndResult(), platform::DIALOG_CANCEL);
}

TEST_F(WriteDesignOnMachine, NoticesWaitForTheTransferOfTheCommand)
{
    // This fixture has no fake drives of its own, so the test installs an empty set. STICK can
    // then reach the combo box only through the notice sent below.
    const fs::path root = testing_support::freshFolder("WriteDesignHeld");
    const auto volumes = std::make_shared<CFakeVolumes>(root);
    const platform::ScopedVolumeProvider scope(volumes);
    int storage = STORAGE_BUILT_IN;
    auto dialog = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB", &storage, nullptr, 2);
    const HANDLE device = dialog->GetDevice();
    const auto comboHasStick = [&] {
        for (int i = 0; i < dialog->Combo().model().count(); ++i) {
            if (dialog->Combo().model().entry(i)->text == u"STICK")
                return true;
        }
        return false;
    };
    // A flash drive arrives and the machine is announced while "Make a folder" lists the folder.
    m_dialogs.queueOwnLoop();
    // Starts as true so that the test also fails when the callback never runs.
    bool shownDuringTransfer = true;
    // The callback runs inside the transfer dialog's loop, while the press on the folder button is
    // still in progress. Rebuilding the list or changing the device at that point would pull them
    // away from under the running command, so both notices have to wait until it has finished.
    const WhenShown notice("2001", [&](QWidget&) {
        const platform::Volume stick = volumes->Plug("stick", platform::VolumeKind::Removable, "STICK");
        dialog->OnDeviceChange(platform::Message(platform::DEVICE_CHANGE_MESSAGE, platform::DEVICE_ARRIVED, 0,
            platform::MessagePayload::make<platform::VolumeNotice>(platform::VolumeNotice {{stick.id}})));
        dialog->OnDeviceChange(DeviceInterfaceNotice(platform::DEVICE_ARRIVED));
        shownDuringTransfer = comboHasStick();
    });
    dialog->Press(IDC_WRITE_MAKE_FOLDER);
    EXPECT_FALSE(shownDuringTransfer) << "the list is not rebuilt under the command";
    EXPECT_TRUE(BuiltIn().isFolder("\\EMB\\New Folder"));
    EXPECT_TRUE(comboHasStick()) << "the notices were handled once the command ended";
    // Handling the held notices late must not cost the dialog its place: the device and the open
    // folder are the same as before.
    EXPECT_EQ(dialog->GetDevice(), device);
    EXPECT_EQ(dialog->List().GetFolderInfo().path, u"\\EMB");
}

TEST_F(WriteDesignOnMachine, AFailedSelectIsShownAndTheWriteStillCounts)
{
    int storage = STORAGE_BUILT_IN;
    int ready = 1;
    auto dialog = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB", &storage, &ready);
    // Only the select request is refused, so the file arrives whole and the failure concerns the
    // step after it. The dialog therefore ends with OK despite the error box.
    m_machine->script().refuse(IOCTL_MACHINE_SELECT_FILE, 0, 1);
    m_dialogs.queueOwnLoop();
    dialog->Press(IDC_WRITE_SEND);
    EXPECT_EQ(dialog->GetEndResult(), platform::DIALOG_OK);
    EXPECT_EQ(BuiltIn().readFile("\\EMB\\rose.svd"), m_design);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].caption, u"Communication Error");
}

TEST_F(WriteDesignOnMachine, AClickedFileGetsItsThumbnail)
{
    ASSERT_TRUE(BuiltIn().createFolder("\\EMB", "abc"));
    testing_support::SvdFixture bowTie;
    bowTie.blocks = {{12}};
    // The moves lead from (0, 0) to (40, 20), then (40, -20) and back to the start, which gives
    // the thumbnail lines to draw.
    bowTie.words = {MakeMove(40, 20), MakeMove(0, -40), MakeMove(-40, 20), STITCH_WORD_END};
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\abc\\x.svd", testing_support::BuildSvd(bowTie)));
    int storage = STORAGE_BUILT_IN;
    auto dialog = Open(WRITE_KIND_DESIGN, u"rose.svd", u"\\EMB\\abc", &storage, nullptr);
    ASSERT_EQ(Texts(dialog->List()), Names {u"x.svd"});
    // Image numbers below FIXED_IMAGES are the list's standing icons, and a fetched thumbnail gets
    // a number from there upward. Comparing with that bound tells the two apart without knowing
    // the exact index.
    EXPECT_LT(dialog->List().model().image(0), CMacUsbListCtrl::FIXED_IMAGES);
    m_dialogs.queueOwnLoop();
    dialog->List().onClick({0});
    EXPECT_GE(dialog->List().model().image(0), CMacUsbListCtrl::FIXED_IMAGES);
    EXPECT_TRUE(m_boxes.shown().empty());

    // In details nothing is fetched.
    dialog->Press(IDC_WRITE_STYLE);
    // Each fetch runs in a transfer dialog, so an unchanged count after the click shows that
    // nothing was read from the machine.
    const std::size_t runs = m_dialogs.shown().size();
    dialog->List().onClick({0});
    EXPECT_EQ(m_dialogs.shown().size(), runs);
}

TEST_F(WriteDesignOnDrive, TheMenuDeletesAFileWithItsSideFile)
{
    const std::u16string side = CFolderListCtrl::GetSideFileName(u"a.svd");
    // An empty side name would make the path below point at the folder itself, so the test stops
    // before writing there.
    ASSERT_FALSE(side.empty());
    testing_support::writeBytes(m_folder / "a.svd", Design(1));
    testing_support::writeBytes(m_folder / platform::utf16ToUtf8(side), Design(1));
    auto dialog = Open(u"rose.svd", m_folder);
    // The side file lies in the same folder but is not listed, so a user would never see one left
    // behind.
    ASSERT_EQ(Texts(dialog->List()), Names {u"a.svd"});
    dialog->List().setSelected(0, true);
    platform::ScriptedContextMenus menus;
    // The menu choice and the answer are both set before the click, because onRightClick shows the
    // menu, asks the question and deletes in a single call.
    menus.pick(ID_MACHINE_DELETE);
    m_boxes.answer(platform::ANSWER_YES);
    dialog->List().onRightClick({0}, {4, 4});
    ASSERT_EQ(menus.shown().size(), 1u);
    std::vector<UINT> offered;
    for (const platform::MenuItem& item : menus.shown()[0].items())
        offered.push_back(item.command);
    // A file gets no open command, unlike a folder, and the order of the entries is checked too.
    EXPECT_EQ(offered, (std::vector<UINT> {ID_MACHINE_RENAME, ID_MACHINE_DELETE}));
    EXPECT_EQ(BoxIds(m_boxes), std::vector<UINT> {13510});
    EXPECT_FALSE(fs::exists(m_folder / "a.svd"));
    EXPECT_FALSE(fs::exists(m_folder / platform::utf16ToUtf8(side)));
    EXPECT_TRUE(Texts(dialog->List()).empty());
}
