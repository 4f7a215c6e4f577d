// The File Manager opened offscreen between the PC's folders and flash drives on fake volumes:
// the notice of an empty right side, the buttons and counters as the lists move, the views,
// the right-click menus and their deletes, Enter, drives coming and going, and its look.

#include "manage/DesignManageDlg.h"

#include "tests/manage/OpenManageDialog.h"

#include "GoldenImage.h"
#include "desktop/ContextMenu.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "manage/ManageMenus.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/StitchWord.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/Paths.h"
#include "system/Utf16.h"
#include "testing/DesignWriter.h"
#include "testing/FakeVolumes.h"
#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using manage_test::RunOpen;
using manage_test::ServeUntil;
using Dlg = CDesignManageDlg;
using Names = std::vector<std::u16string>;
using platform::VolumeKind;

namespace {

// Three moves draw a triangle that ends where it began: for 40 they are (40, 0), (-20, 40) and
// (-20, -40). Widths must be even to close it exactly and at most 127 to fit the signed byte.
// Different widths give different bytes, so a test can tell whose design a copied file holds.
std::vector<std::uint8_t> Design(int width)
{
    testing_support::SvdFixture f;
    f.blocks = {{12}};
    f.words = {MakeMove(std::int8_t(width), 0), MakeMove(std::int8_t(-width / 2), std::int8_t(width)),
        MakeMove(std::int8_t(-width / 2), std::int8_t(-width)), STITCH_WORD_END};
    return testing_support::BuildSvd(f);
}

Names Texts(const platform::ListView& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

Names ComboTexts(platform::ComboBox& combo)
{
    Names names;
    for (int i = 0; i < combo.model().count(); ++i)
        names.push_back(combo.model().entry(i)->text);
    return names;
}

// A separator is an item with a command of its own, so it appears in the result and in the
// expected lists.
std::vector<UINT> Commands(const platform::ContextMenu& menu)
{
    std::vector<UINT> commands;
    for (const platform::MenuItem& item : menu.items())
        commands.push_back(item.command);
    return commands;
}

// Sets every row, so whatever was selected before is dropped. A text that is not in the list
// leaves nothing selected.
void Select(platform::ListView& list, std::u16string_view text)
{
    for (int i = 0; i < list.model().rowCount(); ++i)
        list.setSelected(i, list.model().text(i) == text);
}

std::u16string Shown(const QLabel* label) { return label->text().toStdU16String(); }

// Draws the button's icon at the size of the resource picture and compares the pixels; no
// differences means the same icon.
bool SameIcon(const QPushButton* button, UINT icon)
{
    const QImage shown = button->icon().pixmap(ICON_SIZE, ICON_SIZE).toImage();
    return golden_image::Differences(shown, LoadFerrydeskIcon(icon)).empty();
}

// Gives each test a desktop with known files, fake volumes, and scripted dialogs, boxes and menus,
// so nothing waits for a user. Each test builds its own dialog after plugging its drives.
class ManageOnDrives : public ::testing::Test {
protected:
    // The desktop is shared by the whole process, so it is emptied first. The folder sorts before
    // the files, which puts Sub in row 0, a.svd in row 1 and b.svd in row 2.
    void SetUp() override
    {
        fs::remove_all(m_desktop);
        fs::create_directories(m_desktop / "Sub");
        for (const char* name : {"a.svd", "b.svd"})
            testing_support::writeBytes(m_desktop / name, Design(40));
    }
    // Checked after every test, so a dialog or menu that did not follow its script fails even a
    // test that looks at neither.
    void TearDown() override
    {
        EXPECT_EQ(m_dialogs.overran(), 0u);
        EXPECT_EQ(m_menus.unscripted(), 0u);
    }
    // A drive with the machine's folder and one design in it.
    platform::Volume PlugStick(const std::string& name, const std::string& label)
    {
        // The drive is plugged first because the folders go under the mount path of the returned
        // volume. The design lies beside Embf and not in it, so the opened machine folder shows
        // Embf, then x.svd.
        const platform::Volume stick = m_volumes->Plug(name, VolumeKind::Removable, label);
        fs::create_directories(fs::path(stick.mountPath) / "EMB" / "Embf");
        testing_support::writeBytes(fs::path(stick.mountPath) / "EMB" / "x.svd", Design(60));
        return stick;
    }
    // The PC list on the Desktop, the right list on the drive's machine folder.
    static void OpenBothSides(Dlg& dialog)
    {
        // Needs the PC list at its places and the right list at its drives: Desktop is found by
        // name, the drive is simply row 0.
        Select(dialog.PcList(), u"Desktop");
        dialog.OnCommand(Dlg::IDC_PC_OPEN);
        dialog.MachineList().setSelected(0, true);
        dialog.OnCommand(Dlg::IDC_MACHINE_OPEN);
    }

    // Later members are built from earlier ones: the root folder, then the volumes on it, then the
    // scope that makes them the drives the dialog sees. A dialog local to a test is destroyed
    // before all of these.
    platform::StringsScope m_strings {FerrydeskStrings()};
    platform::ScriptedDialogs m_dialogs;
    platform::ScriptedMessageBoxes m_boxes;
    platform::ScriptedContextMenus m_menus;
    fs::path m_desktop = platform::processPaths().desktop;
    fs::path m_root = testing_support::freshFolder("ManageOnDrives");
    std::shared_ptr<CFakeVolumes> m_volumes = std::make_shared<CFakeVolumes>(m_root);
    platform::ScopedVolumeProvider m_scope {m_volumes};
};

TEST_F(ManageOnDrives, NothingOnTheRightShowsTheNoticeOfTheTransferModeAndCloses)
{
    // No drive is plugged in this test. The notice numbers do not rise with the mode, so each pair
    // is written out.
    static constexpr struct {
        int transferMode;
        UINT notice;
    } CASES[] = {{0, 13513}, {1, 13514}, {2, 13512}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.transferMode);
        // The list of shown boxes grows from round to round, so each round counts from where the
        // last one ended.
        const std::size_t before = m_boxes.shown().size();
        Dlg dialog(0, LIST_MODE_DESIGNS, c.transferMode != 0, nullptr, c.transferMode, false, MACHINE_ID_R5XF);
        EXPECT_EQ(dialog.DoModal(), platform::DIALOG_CANCEL);
        ASSERT_EQ(m_boxes.shown().size(), before + 1);
        EXPECT_EQ(m_boxes.shown().back().stringId, c.notice);
        EXPECT_EQ(m_boxes.shown().back().caption, u"Confirm");
        EXPECT_EQ(m_boxes.shown().back().icon, platform::MessageIcon::Information);
    }
    EXPECT_TRUE(m_dialogs.shown().empty()) << "the dialog never ran";
}

TEST_F(ManageOnDrives, TheButtonsAndCountersFollowTheListsAndTheStartFolderComesBack)
{
    PlugStick("stick", "STICK");
    // Gives the process a known current folder, which the dialog must bring back.
    fs::current_path(m_root);
    {
        // The inner block ends the dialog's life before the current folder is checked again.
        Dlg dialog(0, LIST_MODE_DESIGNS, false, nullptr, 0, false, MACHINE_ID_R5XF);
        RunOpen(dialog, m_dialogs, [&] {
            const auto enabled = [&](UINT id) { return dialog.Button(id)->isEnabled(); };
            EXPECT_FALSE(enabled(Dlg::IDC_PC_UP));
            EXPECT_FALSE(enabled(Dlg::IDC_PC_MAKE_FOLDER));
            EXPECT_FALSE(enabled(Dlg::IDC_MACHINE_UP));
            EXPECT_FALSE(dialog.Button(Dlg::IDC_BUTTON1)->isVisible());
            // Asks whether the button would show if the dialog did, so the answer does not depend
            // on the window itself being on screen.
            EXPECT_TRUE(dialog.Button(Dlg::IDC_PC_STYLE)->isVisibleTo(&dialog.widget()));

            Select(dialog.PcList(), u"Desktop");
            dialog.OnCommand(Dlg::IDC_PC_OPEN);
            EXPECT_TRUE(enabled(Dlg::IDC_PC_UP));
            EXPECT_TRUE(enabled(Dlg::IDC_PC_MAKE_FOLDER));
            // Selecting a row by code is not a click; the handler called next is what checks the
            // file and updates the counter and buttons.
            Select(dialog.PcList(), u"a.svd");
            dialog.OnPcClick();
            EXPECT_EQ(Shown(dialog.Static(Dlg::IDC_PC_COUNTER)), u" 1");
            EXPECT_TRUE(enabled(Dlg::IDC_PC_DELETE));
            EXPECT_FALSE(enabled(Dlg::IDC_SEND)) << "the right list shows its drives";
            Select(dialog.PcList(), u"Sub");
            dialog.OnPcClick();
            EXPECT_TRUE(enabled(Dlg::IDC_PC_OPEN)) << "a folder clicked";
            // Checks are separate from the selection: a.svd stays checked while the folder Sub is
            // the clicked row.
            EXPECT_EQ(dialog.PcList().GetCheckedCount(), 1);

            dialog.MachineList().setSelected(0, true);
            dialog.OnCommand(Dlg::IDC_MACHINE_OPEN);
            // A step on the right also settles the buttons on the left. Send comes on without
            // another click, because a.svd is still checked and there is now a folder to send it
            // to.
            EXPECT_FALSE(enabled(Dlg::IDC_PC_OPEN));
            EXPECT_TRUE(enabled(Dlg::IDC_SEND));
            EXPECT_TRUE(enabled(Dlg::IDC_MACHINE_UP));
            // The right folder is open, but no file in it is checked yet.
            EXPECT_FALSE(enabled(Dlg::IDC_RECEIVE));
            Select(dialog.MachineList(), u"x.svd");
            dialog.OnMachineClick();
            EXPECT_EQ(Shown(dialog.Static(Dlg::IDC_MACHINE_COUNTER)), u" 1");
            EXPECT_TRUE(enabled(Dlg::IDC_RECEIVE));
            EXPECT_TRUE(enabled(Dlg::IDC_MACHINE_DELETE));

            // Up to the places, then into the Computer's drive list: nowhere to receive into.
            dialog.OnCommand(Dlg::IDC_PC_UP);
            EXPECT_FALSE(enabled(Dlg::IDC_RECEIVE));
            Select(dialog.PcList(), u"Computer");
            dialog.OnCommand(Dlg::IDC_PC_OPEN);
            // Desktop and Computer are both at level 1, yet Receive was enabled with the Desktop
            // shown and is not here. The level alone therefore does not decide it; the PC list
            // must show a real folder.
            EXPECT_EQ(dialog.PcList().GetFolderInfo().level, 1);
            EXPECT_FALSE(enabled(Dlg::IDC_RECEIVE));
            // While it is open the dialog moves the process's current folder, so relative paths do
            // not keep their meaning.
            EXPECT_NE(fs::current_path(), m_root);
        });
    }
    EXPECT_EQ(fs::current_path(), m_root);
}

TEST_F(ManageOnDrives, StyleSwitchesAListToItsDetailsAndTheOrdModeOpensThere)
{
    PlugStick("stick", "STICK");
    Dlg designs(0, LIST_MODE_DESIGNS, false, nullptr, 0, false, MACHINE_ID_R5XF);
    RunOpen(designs, m_dialogs, [&] {
        EXPECT_EQ(designs.PcList().model().viewMode(), platform::ListViewMode::Icon);
        EXPECT_TRUE(SameIcon(designs.Button(Dlg::IDC_PC_STYLE), IDI_STYLE_ICONS));
        designs.OnCommand(Dlg::IDC_PC_STYLE);
        EXPECT_EQ(designs.PcList().model().viewMode(), platform::ListViewMode::Details);
        // The argument false asks about the PC list, the one just switched.
        EXPECT_TRUE(designs.IsDetailsView(false));
        // The button shows the view the list has now, not the one a press would lead to.
        EXPECT_TRUE(SameIcon(designs.Button(Dlg::IDC_PC_STYLE), IDI_STYLE_DETAILS));
        EXPECT_EQ(designs.MachineList().model().viewMode(), platform::ListViewMode::Icon) << "each list its own";
        designs.OnCommand(Dlg::IDC_PC_STYLE);
        EXPECT_EQ(designs.PcList().model().viewMode(), platform::ListViewMode::Icon);
        EXPECT_TRUE(SameIcon(designs.Button(Dlg::IDC_PC_STYLE), IDI_STYLE_ICONS));
    });

    // This mode opens both lists in details and hides both style buttons, so the view cannot be
    // switched with them.
    Dlg orders(0, LIST_MODE_ORD, false, nullptr, 0, false, MACHINE_ID_R5XF);
    RunOpen(orders, m_dialogs, [&] {
        EXPECT_EQ(orders.PcList().model().viewMode(), platform::ListViewMode::Details);
        EXPECT_EQ(orders.MachineList().model().viewMode(), platform::ListViewMode::Details);
        EXPECT_FALSE(orders.Button(Dlg::IDC_PC_STYLE)->isVisibleTo(&orders.widget()));
        EXPECT_FALSE(orders.Button(Dlg::IDC_MACHINE_STYLE)->isVisibleTo(&orders.widget()));
    });
}

TEST_F(ManageOnDrives, MenusFollowTheSelectionAndTheirDeletesTakeTheSideFileOnTheRightOnly)
{
    const platform::Volume stick = PlugStick("stick", "STICK");
    const fs::path driveFolder = fs::path(stick.mountPath) / "EMB";
    // Both sides get a side file with the same stem as a design. Its one byte of content does not
    // matter, only whether the file is still there after the delete.
    testing_support::writeBytes(driveFolder / "x.svf", {1});
    testing_support::writeBytes(m_desktop / "a.svf", {1});
    Dlg dialog(0, LIST_MODE_DESIGNS, false, nullptr, 0, false, MACHINE_ID_R5XF);
    RunOpen(dialog, m_dialogs, [&] {
        // The places: a selected one can only be opened, nothing else has a menu.
        dialog.PcList().setSelected(0, false);
        dialog.OnPcMenu({});
        EXPECT_TRUE(m_menus.shown().empty());
        Select(dialog.PcList(), u"Desktop");
        // Zero is none of the menu's commands, so the menu is shown and nothing is opened. The PC
        // list is still at its places when the next step looks for Desktop there.
        m_menus.pick(0);
        dialog.OnPcMenu({});
        ASSERT_EQ(m_menus.shown().size(), 1u);
        EXPECT_EQ(Commands(m_menus.shown()[0]), std::vector<UINT> {ID_PC_OPEN});

        OpenBothSides(dialog);
        Select(dialog.PcList(), u"a.svd");
        // The pick is scripted before the call, since the handler shows the menu and carries out
        // the command before it returns.
        m_menus.pick(ID_PC_CHECK_ALL);
        dialog.OnPcMenu({});
        ASSERT_EQ(m_menus.shown().size(), 2u);
        EXPECT_EQ(Commands(m_menus.shown()[1]),
            (std::vector<UINT> {ID_PC_RENAME, ID_PC_DELETE, ID_MENU_SEPARATOR, ID_PC_CHECK_ALL, ID_PC_UNCHECK_ALL}));
        // Check all takes the two designs and leaves out the folder Sub, hence 2 with three rows
        // in the list.
        EXPECT_EQ(Shown(dialog.Static(Dlg::IDC_PC_COUNTER)), u" 2");
        EXPECT_TRUE(dialog.Button(Dlg::IDC_SEND)->isEnabled());

        Select(dialog.PcList(), u"b.svd");
        m_menus.pick(ID_PC_RENAME);
        dialog.OnPcMenu({});
        EXPECT_EQ(dialog.PcList().editingRow(), 2) << "the label edit on the item under the menu";
        // The edit is given up with false, so b.svd keeps its name and no editor is open for the
        // next step.
        dialog.PcList().endLabelEdit(false);

        // Both designs are still checked from the earlier command, but the menu's delete takes the
        // selected one: b.svd must survive.
        Select(dialog.PcList(), u"a.svd");
        m_menus.pick(ID_PC_DELETE);
        m_boxes.answer(platform::ANSWER_YES);
        dialog.OnPcMenu({});
        EXPECT_FALSE(fs::exists(m_desktop / "a.svd"));
        EXPECT_TRUE(fs::exists(m_desktop / "a.svf")) << "the PC side leaves the side file";
        EXPECT_EQ(Texts(dialog.PcList()), (Names {u"Sub", u"b.svd"}));
        // The counter drops from 2 to 0 and not to 1: the check on the remaining b.svd is cleared
        // as well.
        EXPECT_EQ(Shown(dialog.Static(Dlg::IDC_PC_COUNTER)), u" 0");

        Select(dialog.MachineList(), u"x.svd");
        m_menus.pick(ID_MACHINE_DELETE);
        m_boxes.answer(platform::ANSWER_YES);
        dialog.OnMachineMenu({});
        // This is the fifth menu, after the one on the places and the three on PC files, so its
        // index is 4.
        ASSERT_EQ(m_menus.shown().size(), 5u);
        EXPECT_EQ(Commands(m_menus.shown()[4]),
            (std::vector<UINT> {ID_MACHINE_RENAME, ID_MACHINE_DELETE, ID_MENU_SEPARATOR, ID_MACHINE_CHECK_ALL,
                ID_MACHINE_UNCHECK_ALL}));
        EXPECT_FALSE(fs::exists(driveFolder / "x.svd"));
        EXPECT_FALSE(fs::exists(driveFolder / "x.svf"));
        EXPECT_EQ(Texts(dialog.MachineList()), Names {u"Embf"});

        // No to the question: nothing goes.
        Select(dialog.MachineList(), u"Embf");
        m_menus.pick(ID_MACHINE_DELETE);
        m_boxes.answer(platform::ANSWER_NO);
        dialog.OnMachineMenu({});
        EXPECT_TRUE(fs::exists(driveFolder / "Embf"));
        // The question was really asked, so the folder stayed because of the answer and not
        // because the command did nothing.
        EXPECT_EQ(m_boxes.shown().back().stringId, 13510u);
    });
}

TEST_F(ManageOnDrives, TheButtonsSendReceiveAndDeleteTheCheckedFilesAndClearTheChecks)
{
    const platform::Volume stick = PlugStick("stick", "STICK");
    const fs::path driveFolder = fs::path(stick.mountPath) / "EMB";
    Dlg dialog(0, LIST_MODE_DESIGNS, false, nullptr, 0, false, MACHINE_ID_R5XF);
    RunOpen(dialog, m_dialogs, [&] {
        OpenBothSides(dialog);
        Select(dialog.PcList(), u"a.svd");
        // The buttons work on checked files and the click is what checks one, so it has to come
        // before Send.
        dialog.OnPcClick();
        dialog.OnCommand(Dlg::IDC_SEND);
        // Width 40 is the desktop's design and 60 the drive's, so the bytes show that the right
        // file arrived.
        EXPECT_EQ(testing_support::readBytes(driveFolder / "a.svd"), Design(40));
        // The right list shows the new file without a further step, the folder first and the files
        // by name.
        EXPECT_EQ(Texts(dialog.MachineList()), (Names {u"Embf", u"a.svd", u"x.svd"}));
        EXPECT_EQ(dialog.PcList().GetCheckedCount(), 0);
        EXPECT_EQ(Shown(dialog.Static(Dlg::IDC_PC_COUNTER)), u" 0");
        // Sending clears the checks, and with none left there is nothing to send.
        EXPECT_FALSE(dialog.Button(Dlg::IDC_SEND)->isEnabled());

        Select(dialog.MachineList(), u"x.svd");
        dialog.OnMachineClick();
        dialog.OnCommand(Dlg::IDC_RECEIVE);
        EXPECT_EQ(testing_support::readBytes(m_desktop / "x.svd"), Design(60));
        EXPECT_EQ(dialog.MachineList().GetCheckedCount(), 0);
        EXPECT_EQ(Shown(dialog.Static(Dlg::IDC_MACHINE_COUNTER)), u" 0");

        Select(dialog.MachineList(), u"a.svd");
        dialog.OnMachineClick();
        m_boxes.answer(platform::ANSWER_YES);
        dialog.OnCommand(Dlg::IDC_MACHINE_DELETE);
        EXPECT_FALSE(fs::exists(driveFolder / "a.svd"));
        // x.svd is still on the drive although it was received earlier: Receive copies and does
        // not move.
        EXPECT_EQ(Texts(dialog.MachineList()), (Names {u"Embf", u"x.svd"}));
        EXPECT_FALSE(dialog.Button(Dlg::IDC_MACHINE_DELETE)->isEnabled());
    });
}

TEST_F(ManageOnDrives, EnterOpensTheFolderOfTheFocusedListAndPressesNoButton)
{
    PlugStick("stick", "STICK");
    Dlg dialog(0, LIST_MODE_DESIGNS, false, nullptr, 0, false, MACHINE_ID_R5XF);
    const int result = RunOpen(dialog, m_dialogs, [&] {
        // The key goes straight to the given widget, whichever one has the focus, and is handled
        // before the call returns, so the result can be checked on the next line. The event is a
        // local that sendEvent does not take over.
        const auto enter = [](QWidget& target) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &press);
        };
        Select(dialog.PcList(), u"Desktop");
        enter(dialog.PcList().widget());
        EXPECT_EQ(dialog.PcList().GetFolderInfo().locationKind, PC_LOCATION_DESKTOP);
        EXPECT_TRUE(dialog.Button(Dlg::IDC_PC_UP)->isEnabled());
        dialog.MachineList().setSelected(0, true);
        enter(dialog.MachineList().widget());
        EXPECT_TRUE(dialog.MachineList().IsOnDisk());
        // Enter on the dialog itself, outside both lists, must not close it through a default
        // button.
        enter(dialog.widget());
        EXPECT_FALSE(dialog.isEnded());
    });
    EXPECT_EQ(result, platform::DIALOG_OK);
}

TEST_F(ManageOnDrives, PluggedDrivesJoinPulledOnesTakeTheRightListBackAndTheLastClosesTheDialog)
{
    const platform::Volume stick = PlugStick("stick", "STICK");
    Dlg dialog(0, LIST_MODE_DESIGNS, false, nullptr, 0, false, MACHINE_ID_R5XF);
    const int result = RunOpen(dialog, m_dialogs, [&] {
        // With the PC list on Computer both sides show drives, so one change can be followed in
        // both lists.
        Select(dialog.PcList(), u"Computer");
        dialog.OnCommand(Dlg::IDC_PC_OPEN);
        dialog.MachineList().setSelected(0, true);
        dialog.OnCommand(Dlg::IDC_MACHINE_OPEN);
        // A copy of the path from before the new drive, to show that the refresh does not move the
        // right list.
        const std::u16string folder = dialog.MachineList().GetFolderInfo().path;

        const platform::Volume other = m_volumes->Plug("other", VolumeKind::Removable, "OTHER");
        const auto listed = [](const Names& names, const char16_t* name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        // The change is waited for while events are served, not expected as soon as Plug returns.
        // The combo names the new drive even while a folder of another one is open.
        EXPECT_TRUE(ServeUntil([&] { return listed(ComboTexts(dialog.MachineLocation()), u"OTHER"); }));
        EXPECT_EQ(dialog.MachineList().GetFolderInfo().path, folder) << "the shown folder stays";
        // Checked without a second wait, so the PC list must be up to date by the time the right
        // side's combo is.
        EXPECT_TRUE(listed(Texts(dialog.PcList()), u"OTHER")) << "the Computer lists it";

        m_volumes->Unplug(stick.id);
        // The folder shown was on the pulled drive, so the right list falls back to level 0, where
        // the other drive is left. One remaining drive is enough to keep the dialog open.
        EXPECT_TRUE(ServeUntil([&] { return dialog.MachineList().GetFolderInfo().level == 0; }));
        EXPECT_EQ(Texts(dialog.MachineList()), Names {u"OTHER"});
        EXPECT_FALSE(dialog.Button(Dlg::IDC_MACHINE_UP)->isEnabled());
        EXPECT_FALSE(dialog.isEnded());

        m_volumes->Unplug(other.id);
        EXPECT_TRUE(ServeUntil([&] { return dialog.isEnded(); }));
    });
    // Losing the last drive ends the dialog with the same result as starting it with none.
    EXPECT_EQ(result, platform::DIALOG_CANCEL);
}

TEST_F(ManageOnDrives, TheFileManagerWithBothListsFilledLooksAsItsGoldenImage)
{
    PlugStick("stick", "STICK");
    Dlg dialog(0, LIST_MODE_DESIGNS, false, nullptr, 0, false, MACHINE_ID_R5XF);
    RunOpen(dialog, m_dialogs, [&] {
        OpenBothSides(dialog);
        Select(dialog.PcList(), u"a.svd");
        dialog.OnPcClick();
        // A fixed font and size keep the text from depending on the default font of the machine
        // running the test.
        dialog.widget().setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // Whichever control took the focus when the window came up draws no focus frame.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage image = dialog.widget().grab().toImage();
        // The picture is looked for beside this source file and not in the current folder, which
        // the dialog changes while it is open.
        const fs::path golden = fs::path(__FILE__).parent_path() / "golden" / "file_manager.png";
        // An empty text means a match; otherwise the returned text appears in the failure.
        EXPECT_EQ(golden_image::CompareWithGolden(image, golden), "");
    });
}

} // namespace
