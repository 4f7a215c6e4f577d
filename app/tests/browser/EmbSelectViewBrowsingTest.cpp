// The select screen's commands on the browser, its title line and the device notices it passes
// on.

#include "browser/EmbSelectView.h"

#include "AppMessages.h"
#include "app/tests/document/DocumentFixtures.h"
#include "folders/PlacePaths.h"
#include "system/MessageWindow.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"
#include "testing/FakeVolumes.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The row number and the filter bit do not run in parallel: the page tests below find row 39 at
// bit 1 and row 38 at bit 3.
constexpr int HOOP_ROW_1 = 39; // rows of machine type 5
constexpr int HOOP_ROW_3 = 38;

// A document with a select view on it and a separate folder for designs. The base is built first
// and supplies app and document. Then the members follow in declaration order, so parent must stay
// declared before view, which takes it in its constructor.
struct BrowsingSetup : document_test::DocumentSetup {
    explicit BrowsingSetup(const char* name)
        : DocumentSetup(name)
        , designs(testing_support::freshFolder((std::string(name) + "Designs").c_str()))
        , view(parent, app, document)
    {
    }
    // Only writes the file. The tests write their designs first and call ShowDesigns afterwards to
    // have them listed.
    void WriteDesign(const std::string& name, int hoopCode) const
    {
        testing_support::writeBytes(designs / name, document_test::Svd(hoopCode));
    }
    // Depth 0 makes the temporary folder the top of the Documents place, so none of its path shows
    // in the title.
    void ShowDesigns() { view.GetList().SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(designs), 0); }

    fs::path designs;
    platform::Window parent;
    CEmbSelectView view;
};

} // namespace

TEST(EmbSelectViewBrowsing, NextAndPreviousPageThroughTheHoopsWithDesignsOnlyInGroupView)
{
    BrowsingSetup s("SelectPages");
    s.WriteDesign("a.svd", HOOP_ROW_1);
    s.WriteDesign("b.svd", HOOP_ROW_3);
    s.ShowDesigns();
    CEmbFileListCtrl& list = s.view.GetList();
    // The filter carries over from step to step. From all hoops, next visits bit 1, then bit 3,
    // then all again; previous walks the same ring backwards. Hoops without a design are not
    // stopped at.
    const struct {
        bool next;
        int filter;
    } steps[] = {
        {true, 1 << 1},
        {true, 1 << 3},
        {true, CEmbFileListCtrl::FILTER_ALL},
        {true, 1 << 1},
        {false, CEmbFileListCtrl::FILTER_ALL},
        {false, 1 << 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.filter);
        step.next ? s.view.OnNextHoop() : s.view.OnPreviousHoop();
        EXPECT_EQ(list.GetHoopFilter(), step.filter);
    }
    // Hoops: group view off shows every hoop, and the pages stay where they are.
    s.view.OnHoops();
    // The last step left the filter on bit 3, so the FILTER_ALL that follows shows that switching
    // group view off resets it.
    EXPECT_FALSE(list.GetGroupView());
    EXPECT_EQ(list.GetHoopFilter(), CEmbFileListCtrl::FILTER_ALL);
    s.view.OnNextHoop();
    EXPECT_EQ(list.GetHoopFilter(), CEmbFileListCtrl::FILTER_ALL);
    // One design for each of the two hoops, so two rows mean that nothing is filtered out.
    EXPECT_EQ(list.model().rowCount(), 2);
}

TEST(EmbSelectViewBrowsing, TheTitleNamesThePlaceAndTheFoldersBelowIt)
{
    BrowsingSetup s("SelectTitle");
    fs::create_directories(s.designs / "roses" / "red");
    const std::u16string top = FromFileSystemPath(s.designs);
    // The depth decides how much of the path is shown: roses/red at depth 2 gives both folders,
    // while the top folder at depth 0 leaves the caption and its trailing space.
    const struct {
        int kind;
        std::u16string path;
        int depth;
        std::u16string title;
    } cases[] = {
        {FOLDER_KIND_PC, u"", 0, u""},
        {FOLDER_KIND_DOCUMENTS, top, 0, u"( Documents ) "},
        {FOLDER_KIND_DOCUMENTS, top + u"/roses/red", 2, u"( Documents ) roses/red"},
        {FOLDER_KIND_DESKTOP, top + u"/roses", 1, u"( Desktop ) roses"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.depth));
        s.view.GetList().SetFolder(c.kind, c.path, c.depth);
        EXPECT_EQ(s.view.GetTitle(), c.title);
    }
    // Up goes to the folder above, and the title follows.
    s.view.OnUp();
    // The last case left the list in roses at depth 1. Going up lands on the top folder at depth
    // 0, so no folder name remains in the title.
    EXPECT_EQ(s.view.GetTitle(), u"( Desktop ) ");
}

TEST(EmbSelectViewBrowsing, LargeAndAttributeKeepTheScrollPositionInProportion)
{
    BrowsingSetup s("SelectScroll");
    // Forty files, 100.svd to 139.svd, to have more rows than a 600 by 400 view can hold.
    for (int i = 0; i < 40; ++i)
        s.WriteDesign(std::to_string(100 + i).append(".svd"), HOOP_ROW_1);
    // The sizes are set before the folder is shown, since the last possible top row depends on how
    // many rows fit in the view.
    s.parent.widget().resize(600, 400);
    s.view.widget().setGeometry(0, 0, 600, 400);
    s.parent.widget().show();
    s.ShowDesigns();
    CEmbFileListCtrl& list = s.view.GetList();
    // Far more rows than there are, so the call stops at the end of the list; the -1000 further
    // down stops at the top in the same way.
    list.scrollRows(1000);
    const int smallEnd = list.model().maxTopRow();
    // If every row fitted, the end and the top would both be row 0 and the comparisons below would
    // prove nothing.
    ASSERT_GT(smallEnd, 0);
    ASSERT_EQ(list.model().topRow(), smallEnd);
    // Wide thumbnails take more rows: the end of the list stays the end.
    s.view.OnAttribute();
    EXPECT_GT(list.model().maxTopRow(), smallEnd);
    EXPECT_EQ(list.model().topRow(), list.model().maxTopRow());
    EXPECT_TRUE(list.GetShowInformation());
    // At the top it stays at the top.
    list.scrollRows(-1000);
    s.view.OnLarge();
    EXPECT_FALSE(list.GetFitToDesign());
    EXPECT_EQ(list.model().topRow(), 0);
}

TEST(EmbSelectViewBrowsing, DeviceNoticesReachTheListByTheirBits)
{
    BrowsingSetup s("SelectDevices");
    const auto volumes = std::make_shared<CFakeVolumes>(s.designs / "volumes");
    const platform::ScopedVolumeProvider useVolumes(volumes);
    // In flags, bit 1 stands for the machine and bit 2 for the volumes, and connected travels in
    // the LPARAM. Only the matching kind of place reacts: flags 2 leaves the machine place as it
    // is, and flags 1 leaves the card's place even though the card has gone.
    const struct {
        const char* name;
        int kind;
        WPARAM flags;
        LPARAM connected;
        int after;
    } cases[] = {
        {"a machine connects", FOLDER_KIND_NOT_CONNECTED, 1, 1, FOLDER_KIND_MACHINE},
        {"volumes alone leave the machine place", FOLDER_KIND_NOT_CONNECTED, 2, 0, FOLDER_KIND_NOT_CONNECTED},
        {"a card that went", FOLDER_KIND_REMOVABLE_DRIVE, 2, 0, FOLDER_KIND_PC},
        {"the machine alone leaves the card", FOLDER_KIND_REMOVABLE_DRIVE, 1, 0, FOLDER_KIND_REMOVABLE_DRIVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbFileListCtrl& list = s.view.GetList();
        if (c.kind == FOLDER_KIND_REMOVABLE_DRIVE) {
            // The card is present while its folder is set and removed before the notice, so the
            // place is valid at first and stale when the message arrives.
            const platform::Volume card = volumes->Plug("card", platform::VolumeKind::Removable, "Card");
            list.SetFolder(c.kind, platform::utf8ToUtf16(card.mountPath), 0);
            volumes->Unplug(card.id);
        } else {
            list.SetFolder(c.kind, u"", 0);
        }
        // Unplugging alone must not move the list; this pins the change checked below to the
        // message.
        ASSERT_EQ(list.GetKind(), c.kind);
        // sendMessage delivers before it returns, so the new kind can be read on the next line
        // without pumping events.
        platform::sendMessage(s.view.handle(), platform::Message(WM_DEVICES_CHANGED, c.flags, c.connected));
        EXPECT_EQ(list.GetKind(), c.after);
    }
}
