// libferrydesk.so as the editor loads it: ten exports and nothing else, their argument checks,
// the modes against the simulated machine and fake flash drives, the folder handed back, the
// language switch and the quick exports on the machine's temporary folder. The library's copy
// of core is hidden, so everything is reached through the shared platform: the machine link
// library and the language library lie in the test's own program folder.

#include "FerrydeskExports.h"
#include "tests/WhenShown.h"
#include "desktop/DialogRunner.h"
#include "desktop/DialogWindow.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Window.h"
#include "machine-sim/InProcessDevices.h"
#include "machine-sim/Storage.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/StitchWord.h"
#include "system/DeviceProvider.h"
#include "system/DynamicLibrary.h"
#include "system/Paths.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"
#include "testing/ChildProcess.h"
#include "testing/DesignWriter.h"
#include "testing/DynamicSymbols.h"
#include "testing/FakeVolumes.h"
#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compared as a set, so the order of the symbols in the library does not matter.
const std::set<std::string> EXPORTS = {"AutoSend", "ChangeLanguage", "EasyDelete", "ManageDialog", "ManageNameDialog",
    "ManageStxDialog", "ShowErrorMessage", "WriteDialog", "WriteSendDialog", "WriteSendStxDialog"};

fs::path Built(const char* name) { return fs::path(ChildProcess::binaryFolder()) / name; }
fs::path Program() { return platform::processPaths().program; }

// Three one-step moves and the end word. The tests use these bytes both as the input and as the
// content expected in the written file.
std::vector<BYTE> Design()
{
    testing_support::SvdFixture f;
    f.words = {MakeMove(1, 0), MakeMove(-1, 0), MakeMove(1, 0), STITCH_WORD_END};
    return testing_support::BuildSvd(f);
}

// The ids of the boxes shown so far, in order. The list grows through the whole test, so a later
// expectation repeats the earlier ids before its new ones.
std::vector<UINT> BoxIds(const platform::ScriptedMessageBoxes& boxes)
{
    std::vector<UINT> ids;
    for (const auto& shown : boxes.shown())
        ids.push_back(shown.stringId);
    return ids;
}

// The window must hold a button whose object name is the decimal id, since the result of findChild
// is used at once.
void Press(QWidget& window, UINT button) { window.findChild<QPushButton*>(QString::number(button))->click(); }

// Calls the library through function pointers while the machine, the drives, the dialogs and the
// boxes are all supplied by the test. A dialog call needs its answer queued in m_dialogs
// beforehand; what happened is then read from shown(), from the machine's storage or from the
// drive folder.
class FerrydeskLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // create_symlink throws when the path already exists, so TearDown has to take the link
        // away again for the next test.
        fs::create_symlink(Built(FERRYDESK_LIBRARY), Program() / FERRYDESK_LIBRARY);
        m_library = platform::DynamicLibrary::open(Program() / FERRYDESK_LIBRARY);
        ASSERT_TRUE(m_library);
        // The cast takes its type from the member passed in, so a pointer cannot be bound with the
        // type of another export. A failed assertion leaves only the lambda: the remaining names
        // are still checked, and the test body does not run.
        const auto bind = [this](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(m_library->symbol(name));
            ASSERT_NE(function, nullptr) << name;
        };
        bind(changeLanguage, FERRYDESK_CHANGE_LANGUAGE);
        bind(manageDialog, FERRYDESK_MANAGE_DIALOG);
        bind(manageStxDialog, FERRYDESK_MANAGE_STX_DIALOG);
        bind(manageNameDialog, FERRYDESK_MANAGE_NAME_DIALOG);
        bind(writeDialog, FERRYDESK_WRITE_DIALOG);
        bind(writeSendDialog, FERRYDESK_WRITE_SEND_DIALOG);
        bind(writeSendStxDialog, FERRYDESK_WRITE_SEND_STX_DIALOG);
        bind(showErrorMessage, FERRYDESK_SHOW_ERROR_MESSAGE);
        bind(autoSend, FERRYDESK_AUTO_SEND);
        bind(easyDelete, FERRYDESK_EASY_DELETE);
        m_machine->setMachineId(MACHINE_ID_R5XF);
        m_devices->add(m_machine);
    }
    void TearDown() override
    {
        // Releases the library before its link goes; the bound pointers must not be called after
        // this. fs::remove merely returns false for a link that the test never made.
        m_library.reset();
        for (const char* name : {FERRYDESK_LIBRARY, CORDHATCH_LIBRARY, "libR5X_Lang_JPN.so"})
            fs::remove(Program() / name);
        EXPECT_EQ(m_machine->violationCount(), 0u);
        EXPECT_EQ(m_dialogs.overran(), 0u);
    }

    // Kept out of SetUp so that a test can also run with the machine link library absent, where
    // modes 1 and 2 are refused.
    void LinkCordhatch() { fs::create_symlink(Built(CORDHATCH_LIBRARY), Program() / CORDHATCH_LIBRARY); }
    // Counts the identify requests that reached the machine; a count that stays the same shows
    // that a call never looked for it.
    unsigned Identifies() const { return m_machine->requestCount(IOCTL_MACHINE_IDENTIFY); }
    machine_sim::Storage& BuiltIn() { return *m_machine->storage(STORAGE_BUILT_IN); }

    // Every dialog export once in the mode, with the design and no remembered folder.
    std::vector<int> CallDialogs(int mode, BYTE machineId = MACHINE_ID_R5XF)
    {
        int storage = 0;
        int ready = 0;
        // A braced list is evaluated from left to right, so the dialogs open in this order and the
        // results line up with it: three write exports, then the two managers.
        return {
            writeDialog(m_design.data(), DWORD(m_design.size()), u"rose.svd", 0, mode, machineId),
            writeSendDialog(m_design.data(), DWORD(m_design.size()), u"rose.svd", TRUE, nullptr, 0, &storage, &ready, 0,
                mode, machineId),
            writeSendStxDialog(m_design.data(), DWORD(m_design.size()), u"a.stx", nullptr, 0, &storage, 0, mode,
                machineId),
            manageDialog(0, mode, machineId),
            manageStxDialog(0, mode, machineId),
        };
    }

    // Owns the code that the pointers below lead to.
    std::unique_ptr<platform::DynamicLibrary> m_library;
    FerrydeskChangeLanguageFunction changeLanguage = nullptr;
    FerrydeskManageDialogFunction manageDialog = nullptr;
    FerrydeskManageStxDialogFunction manageStxDialog = nullptr;
    FerrydeskManageNameDialogFunction manageNameDialog = nullptr;
    FerrydeskWriteDialogFunction writeDialog = nullptr;
    FerrydeskWriteSendDialogFunction writeSendDialog = nullptr;
    FerrydeskWriteSendStxDialogFunction writeSendStxDialog = nullptr;
    FerrydeskShowErrorMessageFunction showErrorMessage = nullptr;
    FerrydeskAutoSendFunction autoSend = nullptr;
    FerrydeskEasyDeleteFunction easyDelete = nullptr;

    std::vector<BYTE> m_design = Design();
    std::shared_ptr<machine_sim::Machine> m_machine = std::make_shared<machine_sim::Machine>();
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    platform::ScopedDeviceProvider m_provider {m_devices};
    // Must come before m_volumes, which is built on this folder.
    fs::path m_root = testing_support::freshFolder("FerrydeskDrives");
    std::shared_ptr<CFakeVolumes> m_volumes = std::make_shared<CFakeVolumes>(m_root);
    platform::ScopedVolumeProvider m_volumeScope {m_volumes};
    platform::ScriptedDialogs m_dialogs;
    platform::ScriptedMessageBoxes m_boxes;
};

} // namespace

// Equality fails on an extra symbol as well as on a missing one, so a helper that becomes visible
// outside the library shows up here.
TEST(FerrydeskLibrary, ExportsOnlyItsTenEntryPoints)
{
    EXPECT_EQ(testing_support::DefinedDynamicSymbols(Built(FERRYDESK_LIBRARY).string()), EXPORTS);
}

TEST_F(FerrydeskLibraryTest, RefusedArgumentsShowAndBindNothing)
{
    // With the machine link present, a -1 below comes from the arguments and not from a missing
    // library, which gives -1 too in modes 1 and 2.
    LinkCordhatch();
    const BYTE* data = m_design.data();
    const DWORD size = DWORD(m_design.size());
    char16_t folder[8] = u"/x";
    int storage = 0;
    // Modes 3, -1 and 7 lie outside the range 0 to 2. The writeDialog rows use the valid mode 1
    // and break one argument each: null data, size 0, null name, empty name. The last row gives
    // autoSend null data and size 0.
    const int results[] = {
        writeSendDialog(data, size, u"rose.svd", TRUE, folder, sizeof folder, &storage, nullptr, 0, 3, 2),
        writeSendDialog(data, size, u"rose.svd", TRUE, folder, sizeof folder, &storage, nullptr, 0, -1, 2),
        writeDialog(nullptr, size, u"rose.svd", 0, 1, 2),
        writeDialog(data, 0, u"rose.svd", 0, 1, 2),
        writeDialog(data, size, nullptr, 0, 1, 2),
        writeDialog(data, size, u"", 0, 1, 2),
        writeSendStxDialog(data, size, u"a.stx", folder, sizeof folder, &storage, 0, 3, 2),
        manageDialog(0, 3, 2),
        manageStxDialog(0, 7, 2),
        autoSend(0, nullptr, 0, 2),
    };
    for (int result : results)
        EXPECT_EQ(result, -1);
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(Identifies(), 0u) << "no machine was looked for";
    // The calls that were given this buffer left it as it was, so a refusal hands no folder back.
    EXPECT_EQ(std::u16string(folder), u"/x");
}

TEST_F(FerrydeskLibraryTest, WithoutTheMachineLinkOnlyModeZeroRuns)
{
    // The plugged stick shows that mode 2 does not fall back to the flash drives when the link
    // library is absent: it fails like mode 1.
    m_volumes->Plug("stick", platform::VolumeKind::Removable, "STICK");
    for (int mode : {1, 2})
        EXPECT_EQ(CallDialogs(mode), std::vector<int>(5, -1)) << "mode " << mode;
    EXPECT_EQ(manageNameDialog(0, MACHINE_ID_R5XF), -1);
    EXPECT_EQ(autoSend(0, m_design.data(), DWORD(m_design.size()), MACHINE_ID_R5XF), -1);
    EXPECT_EQ(easyDelete(0, MACHINE_ID_R5XF), -1);
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_TRUE(m_boxes.shown().empty());

    // Mode 0 works on the flash drives alone.
    for (int i = 0; i < 5; ++i)
        m_dialogs.queue(platform::DIALOG_CANCEL);
    // 2 is the result of a cancelled dialog, as against -1 for a call that was refused.
    EXPECT_EQ(CallDialogs(0), std::vector<int>(5, 2));
    // Window names in call order: the three write exports open 3003, the two managers 2005.
    EXPECT_EQ(m_dialogs.shown(), (std::vector<QString> {"3003", "3003", "3003", "2005", "2005"}));
}

TEST_F(FerrydeskLibraryTest, MachineModesOpenTheMachineAndModeZeroNeverLooksForIt)
{
    LinkCordhatch();
    m_volumes->Plug("stick", platform::VolumeKind::Removable, "STICK");
    for (int i = 0; i < 5; ++i)
        m_dialogs.queue(platform::DIALOG_CANCEL);
    EXPECT_EQ(CallDialogs(0), std::vector<int>(5, 2));
    EXPECT_EQ(Identifies(), 0u);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The count runs on from mode to mode, so each round is measured against its own start.
        const unsigned before = Identifies();
        for (int i = 0; i < 5; ++i)
            m_dialogs.queue(platform::DIALOG_CANCEL);
        EXPECT_EQ(CallDialogs(mode), std::vector<int>(5, 2));
        // A lower bound, since an export may identify the machine more than once.
        EXPECT_GE(Identifies(), before + 5) << "every export opened the machine";
    }
    // No answer is queued for mode 3, because its calls have to fail before a dialog opens.
    EXPECT_EQ(CallDialogs(3), std::vector<int>(5, -1));
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(FerrydeskLibraryTest, AMachineOfAnotherIdIsReportedByTheDialogsOnly)
{
    LinkCordhatch();
    // The simulated machine keeps the id MACHINE_ID_R5XF from SetUp; only the id asked for
    // differs, so a machine is there but does not match.
    const BYTE other = MACHINE_ID_R5XAU;
    // Mode 1 without a device lists nothing: the dialog gives the machine hint and closes.
    EXPECT_EQ(writeDialog(m_design.data(), DWORD(m_design.size()), u"rose.svd", 0, 1, other), 2);
    // The File Manager in mode 2 finds neither a machine nor a flash drive and closes.
    EXPECT_EQ(manageDialog(0, 2, other), 2);
    // Both dialogs show 12502 first and then their own hint: 13514 for writing in mode 1, 13512
    // for the manager in mode 2.
    EXPECT_EQ(BoxIds(m_boxes), (std::vector<UINT> {12502, 13514, 12502, 13512}));
    EXPECT_EQ(m_boxes.shown()[0].caption, u"Confirm");
    EXPECT_EQ(m_boxes.shown()[0].icon, platform::MessageIcon::Information);

    // The quick exports say nothing about it and find no machine.
    EXPECT_EQ(autoSend(0, m_design.data(), DWORD(m_design.size()), other), -1);
    EXPECT_EQ(easyDelete(0, other), -1);
    // The list is cumulative: the last two 13514 belong to autoSend and easyDelete, and no 12502
    // comes before them.
    EXPECT_EQ(BoxIds(m_boxes), (std::vector<UINT> {12502, 13514, 12502, 13512, 13514, 13514}));
}

TEST_F(FerrydeskLibraryTest, TheFolderWrittenToGoesBackWhenItFits)
{
    // A drive folder of 149 units: 300 bytes with its NUL.
    const platform::Volume stick = m_volumes->Plug("stick", platform::VolumeKind::Removable, "STICK");
    std::u16string folder = platform::utf8ToUtf16(stick.mountPath) + u"/EMB/";
    // Pads the path to exactly 149 units whatever the length of the mount path. The part before
    // the padding must not exceed 149 units, or the unsigned subtraction wraps and the string
    // constructor throws.
    folder += std::u16string(149 - folder.size(), u'f');
    ASSERT_EQ(folder.size(), 149u);
    fs::create_directories(platform::utf16ToUtf8(folder));

    std::vector<char16_t> buffer(260, u'\0');
    std::copy(folder.begin(), folder.end(), buffer.begin());
    // Lets the next dialog run its own event loop instead of taking a queued answer; the timer in
    // WhenShown needs that loop to fire.
    m_dialogs.queueOwnLoop();
    // Must exist before the blocking call and outlive it. Its timer looks for a visible window
    // named 3003 every millisecond, then stops and presses 3119 once.
    const WhenShown write("3003", [](QWidget& w) { Press(w, 3119); });
    // 520 bytes are the 260 units of the buffer, more than the 300 bytes the folder needs. In mode
    // 0 the storage and ready pointers may be null, and a completed write gives 1.
    EXPECT_EQ(writeSendDialog(m_design.data(), DWORD(m_design.size()), u"rose.svd", TRUE, buffer.data(), 520, nullptr,
                  nullptr, 0, 0, MACHINE_ID_R5XF),
        1);
    EXPECT_EQ(std::u16string(buffer.data()), folder);
    EXPECT_EQ(testing_support::readBytes(fs::path(platform::utf16ToUtf8(folder)) / "rose.svd"), m_design);
}

TEST_F(FerrydeskLibraryTest, AnUnterminatedFolderIsNoRememberedFolder)
{
    // A PC folder that is no drive: it is listed only when remembered, else nothing is there.
    const fs::path folder = testing_support::freshFolder("FerrydeskRemembered");
    const std::u16string text = folder.u16string();
    std::vector<char16_t> buffer(text.begin(), text.end());
    // This NUL decides the test: the first call counts it in its byte length, the second stops two
    // bytes earlier over the same buffer.
    buffer.push_back(u'\0');

    m_dialogs.queue(platform::DIALOG_CANCEL);
    EXPECT_EQ(writeSendDialog(m_design.data(), DWORD(m_design.size()), u"rose.svd", TRUE, buffer.data(),
                  DWORD(buffer.size() * 2), nullptr, nullptr, 0, 0, MACHINE_ID_R5XF),
        2);
    EXPECT_EQ(m_dialogs.shown().size(), 1u) << "the remembered folder was opened";
    EXPECT_TRUE(m_boxes.shown().empty());

    // The same bytes without room for their NUL.
    EXPECT_EQ(writeSendDialog(m_design.data(), DWORD(m_design.size()), u"rose.svd", TRUE, buffer.data(),
                  DWORD(text.size() * 2), nullptr, nullptr, 0, 0, MACHINE_ID_R5XF),
        2);
    // Still 1, so the second call opened no further dialog. It gave box 13513 and the same result
    // 2 as a cancel, which is why the boxes and dialogs are checked besides the result.
    EXPECT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(BoxIds(m_boxes), std::vector<UINT> {13513});
}

TEST_F(FerrydeskLibraryTest, ChangeLanguageLoadsTheSharedJapaneseLibraryAgainEachTime)
{
    const fs::path folder = testing_support::freshFolder("FerrydeskLanguage");
    // A reserved name is refused with 13524, which the fixture library translates.
    const std::u16string text = folder.u16string();
    // Runs one write that must be refused and returns the text of the newest box, which shows the
    // language in use. An empty result means that no box has been shown.
    const auto refusal = [&] {
        std::vector<char16_t> buffer(text.begin(), text.end());
        buffer.push_back(u'\0');
        m_dialogs.queueOwnLoop();
        // The close after the press ends the dialog's loop once the name has been refused, so that
        // writeSendDialog can return.
        const WhenShown write("3003", [](QWidget& w) {
            Press(w, 3119);
            w.close();
        });
        writeSendDialog(m_design.data(), DWORD(m_design.size()), u"CON.svd", FALSE, buffer.data(),
            DWORD(buffer.size() * 2), nullptr, nullptr, 0, 0, MACHINE_ID_R5XF);
        return m_boxes.shown().empty() ? std::u16string() : m_boxes.shown().back().text;
    };
    const std::u16string english = refusal();
    EXPECT_FALSE(english.empty());
    // 1041 selects Japanese and 1033 English. Before the link below exists, 1041 fails because its
    // library cannot be found.
    EXPECT_FALSE(changeLanguage(1041)) << "no language library yet";
    EXPECT_FALSE(changeLanguage(1036));

    fs::create_symlink(fs::path(TAVELNOR_FIXTURE_LIBRARIES) / "language" / "libR5X_Lang_JPN.so",
        Program() / "libR5X_Lang_JPN.so");
    EXPECT_TRUE(changeLanguage(1041));
    // A second call with the same language has to succeed as well, although the library was loaded
    // by the first.
    EXPECT_TRUE(changeLanguage(1041));
    EXPECT_EQ(refusal(), u"予約済みの名前");
    EXPECT_TRUE(changeLanguage(1033));
    // Going back to English must restore the very text read at the start, with nothing left of the
    // Japanese one.
    EXPECT_EQ(refusal(), english);
    // 1036 is refused with the Japanese library in place too, so its failure does not depend on
    // that file.
    EXPECT_FALSE(changeLanguage(1036));
}

TEST_F(FerrydeskLibraryTest, ShowErrorMessageGivesTheBoxesAnswer)
{
    platform::Window parent;
    // Codes 0, 4 and 13 show no box and return 1; their icon is never compared. Of the codes that
    // show a box, 10 is the one with the Error icon, the others have Warning.
    const struct {
        int code;
        UINT shown; // 0: nothing
        platform::MessageIcon icon;
    } cases[] = {
        {0, 0, {}}, {4, 0, {}}, {13, 0, {}}, {-1, 12520, platform::MessageIcon::Warning},
        {14, 12500, platform::MessageIcon::Warning}, {10, 12510, platform::MessageIcon::Error},
        {0x8003, 12523, platform::MessageIcon::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::size_t before = m_boxes.shown().size();
        if (!c.shown) {
            EXPECT_EQ(showErrorMessage(parent.handle(), c.code), 1);
            EXPECT_EQ(m_boxes.shown().size(), before);
            continue;
        }
        // The scripted Cancel has to come back unchanged, which proves that the result is the
        // box's answer and not a fixed value.
        m_boxes.answer(platform::ANSWER_CANCEL);
        const int result = showErrorMessage(parent.handle(), c.code);
        EXPECT_EQ(result, platform::ANSWER_CANCEL);
        ASSERT_EQ(m_boxes.shown().size(), before + 1);
        EXPECT_EQ(m_boxes.shown().back().stringId, c.shown);
        EXPECT_EQ(m_boxes.shown().back().caption, u"Communication Error");
        EXPECT_EQ(m_boxes.shown().back().icon, c.icon);
    }
    // The same code -1 showed box 12520 when it had a parent window; with window 0 it returns 1,
    // as for a code without a box.
    EXPECT_EQ(showErrorMessage(0, -1), 1) << "no window, no box";
}

TEST_F(FerrydeskLibraryTest, AutoSendReadiesTheWrittenDesignAndEasyDeleteErasesIt)
{
    LinkCordhatch();
    // Nothing has been sent yet, so there is no file to erase: the call fails with box 13530.
    EXPECT_EQ(easyDelete(0, MACHINE_ID_R5XF), -1);
    EXPECT_EQ(BoxIds(m_boxes), std::vector<UINT> {13530});

    m_dialogs.queueOwnLoop();
    EXPECT_EQ(autoSend(0, m_design.data(), DWORD(m_design.size()), MACHINE_ID_R5XF), 1);
    // autoSend takes no file name; the design lands under this fixed path, where easyDelete looks
    // for it.
    EXPECT_EQ(BuiltIn().readFile("\\EMB\\(TempSave)\\kanihozon.svd"), m_design);
    // Asserted, because the next line reads through the optional result.
    ASSERT_TRUE(m_machine->selectedFile());
    EXPECT_EQ(m_machine->selectedFile()->first, STORAGE_BUILT_IN);

    m_dialogs.queueOwnLoop();
    EXPECT_EQ(easyDelete(0, MACHINE_ID_R5XF), 1);
    EXPECT_FALSE(BuiltIn().isFile("\\EMB\\(TempSave)\\kanihozon.svd"));
    // The one box is still the 13530 from the start, so the successful send and delete showed
    // none.
    EXPECT_EQ(m_boxes.shown().size(), 1u);
}

TEST_F(FerrydeskLibraryTest, QuickExportsCancelledBeforeTheItemFail)
{
    LinkCordhatch();
    // The transfer window closes before its worker starts: the item never goes through.
    m_dialogs.queue(platform::DIALOG_CANCEL);
    EXPECT_EQ(autoSend(0, m_design.data(), DWORD(m_design.size()), MACHINE_ID_R5XF), -1);
    EXPECT_FALSE(m_machine->selectedFile()) << "an older design is not readied";
    EXPECT_FALSE(BuiltIn().isFile("\\EMB\\(TempSave)\\kanihozon.svd"));

    // Puts the file there by hand, so that easyDelete gets as far as its transfer window. Without
    // it the call would fail with 13530 and the cancel would go untested.
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\(TempSave)\\kanihozon.svd", m_design));
    m_dialogs.queue(platform::DIALOG_CANCEL);
    EXPECT_EQ(easyDelete(0, MACHINE_ID_R5XF), -1);
    EXPECT_TRUE(BuiltIn().isFile("\\EMB\\(TempSave)\\kanihozon.svd"));
    EXPECT_TRUE(m_boxes.shown().empty()) << "a cancel is never shown";

    // A machine that is sewing is refused before anything is sent, with the box owned by the
    // caller's window.
    m_machine->setState(4, 0);
    const platform::Window parent;
    EXPECT_EQ(autoSend(parent.handle(), m_design.data(), DWORD(m_design.size()), MACHINE_ID_R5XF), -1);
    // The same id that showErrorMessage gives for code 0x8003. No dialog is queued, as the refusal
    // comes before the transfer window.
    EXPECT_EQ(BoxIds(m_boxes), std::vector<UINT> {12523});
    EXPECT_EQ(easyDelete(parent.handle(), MACHINE_ID_R5XF), -1);
    EXPECT_EQ(BoxIds(m_boxes), (std::vector<UINT> {12523, 12523}));
    EXPECT_TRUE(BuiltIn().isFile("\\EMB\\(TempSave)\\kanihozon.svd"));
}

TEST_F(FerrydeskLibraryTest, OffTheApplicationsThreadNothingIsShown)
{
    m_volumes->Plug("stick", platform::VolumeKind::Removable, "STICK");
    const platform::Window parent;
    const HWND owner = parent.handle();
    std::vector<int> results;
    // Joined at once, so the results and the fixture are not used by two threads at the same time.
    std::thread([&] {
        results = {
            writeDialog(m_design.data(), DWORD(m_design.size()), u"rose.svd", owner, 0, MACHINE_ID_R5XF),
            manageDialog(owner, 0, MACHINE_ID_R5XF),
            autoSend(owner, m_design.data(), DWORD(m_design.size()), MACHINE_ID_R5XF),
            easyDelete(owner, MACHINE_ID_R5XF),
            showErrorMessage(owner, -1),
        };
    }).join();
    // Mode 0 with a stick plugged in needs no machine link, so the first two -1 come from the
    // thread alone. showErrorMessage answers 1, its value when no box is shown.
    EXPECT_EQ(results, (std::vector<int> {-1, -1, -1, -1, 1}));
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_TRUE(m_boxes.shown().empty());
}
