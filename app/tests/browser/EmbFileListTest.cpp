/*
 * Runs the design list against real files in a temporary folder: which entries get in, how the
 * hoop filter steps, how pictures find their rows, and what the root page offers. Rows can be read
 * straight after a folder is shown, but pictures arrive later through the event loop. The
 * thumbnail test therefore pumps events until they are there, with a limit on the turns.
 */
#include "EmbFileListFixture.h"

#include "system/Clock.h"
#include "system/MessageWindow.h"
#include "system/VolumeProvider.h"
#include "testing/FakeVolumes.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(EmbFileList, ListsDesignsByTypeAndPlaceAndRefusesShortHeaders)
{
    BrowserFixture b("BrowserListing");
    b.WriteSvd("a.svd", HOOP_TY2);
    b.WriteSvd("b.svd+", HOOP_TY2);
    b.WriteSvd("c.svb", HOOP_TY3);
    b.Write("short.svd", std::vector<std::uint8_t>(51, 0)); // cannot hold hoop and extents
    b.Write("short.svp", std::vector<std::uint8_t>(59, 0));
    // Two entries that must stay out for reasons other than length: a foreign extension, and below
    // it a FIFO named like a design. A FIFO is no regular file, and a blocking open for reading
    // would wait for a writer.
    b.Write("d.txt", {1, 2, 3});
    ::mkfifo((b.folder / "fifo.svd").c_str(), 0600);
    fs::create_directory(b.folder / "sub");

    b.Show(FOLDER_KIND_DOCUMENTS);
    EXPECT_EQ(b.Texts(), (std::vector<std::u16string> {u"sub", u"a.svd", u"b.svd+"}));
    // The Design Folder lists only built-in design files, without their extension.
    b.Show(FOLDER_KIND_DESIGN_FOLDER);
    // Of the same folder only the .svb file remains, shown as "c"; the subfolder is listed first
    // in both places.
    EXPECT_EQ(b.Texts(), (std::vector<std::u16string> {u"sub", u"c"}));
}

TEST(EmbFileList, HoopGroupsAndTheFilterSteps)
{
    BrowserFixture b("BrowserHoops");
    b.WriteSvd("a.svd", HOOP_TY2);
    b.WriteSvd("b.svd", HOOP_TY3);
    b.WriteSvd("c.svd", HOOP_TY5);
    b.WriteSvd("d.svd", HOOP_TY3);
    b.Show(FOLDER_KIND_DOCUMENTS);
    // One bit for each hoop that has a design: the steps below show HOOP_TY2 at bit 0, HOOP_TY3 at
    // bit 1 and HOOP_TY5 at bit 3. Bit 2 has no design and stays clear, and the two HOOP_TY3 files
    // share one bit.
    EXPECT_EQ(b.list->GetHoopMask(), 0b1011);
    EXPECT_EQ(b.Texts().size(), 4u);

    // The steps build on each other, each starting from the filter the last one left. Forward goes
    // from bit 1 straight to bit 3, since bit 2 is empty, then to FILTER_ALL; backward from
    // FILTER_ALL returns to bit 3.
    const struct {
        bool forward;
        int filter;
        std::vector<std::u16string> shown;
    } steps[] = {
        {true, 1 << 0, {u"a.svd"}},
        {true, 1 << 1, {u"b.svd", u"d.svd"}},
        {true, 1 << 3, {u"c.svd"}},
        {true, CEmbFileListCtrl::FILTER_ALL, {u"a.svd", u"b.svd", u"c.svd", u"d.svd"}},
        {false, 1 << 3, {u"c.svd"}},
        {false, 1 << 1, {u"b.svd", u"d.svd"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.filter);
        b.list->StepHoopFilter(s.forward);
        EXPECT_EQ(b.list->GetHoopFilter(), s.filter);
        EXPECT_EQ(b.Texts(), s.shown);
    }
    // Group view off and on: all hoops again.
    b.list->SetGroupView(false);
    // The last step left the filter on bit 1 with two rows, so FILTER_ALL and four rows here come
    // from the switch of the group view.
    EXPECT_EQ(b.list->GetHoopFilter(), CEmbFileListCtrl::FILTER_ALL);
    EXPECT_EQ(b.Texts().size(), 4u);
}

TEST(EmbFileList, ThumbnailsGoToTheItemOfTheirRecordAndStaleRepliesAreDropped)
{
    BrowserFixture b("BrowserThumbnails");
    b.WriteSvd("A.svd", HOOP_TY2);
    testing_support::SvdPlusFixture plus;
    plus.hoopCode = HOOP_TY2;
    plus.words = {0x0101, 0x1080};
    b.Write("A.svd+", testing_support::BuildSvdPlus(plus));
    b.Write("B.svd", std::vector<std::uint8_t>(60, 0)); // listed, but it does not draw
    b.Show(FOLDER_KIND_DOCUMENTS);
    const std::uint64_t first = b.list->GetListing();
    // A place change before any picture came: the first listing's messages are dropped.
    b.Show(FOLDER_KIND_DOCUMENTS);
    ASSERT_NE(b.list->GetListing(), first);
    // The image list starts with ten fixed pictures and thumbnails are appended to it. Two of the
    // three files draw, so the expected final count is base + 2, or 12.
    const int base = b.list->GetImages()->count();
    EXPECT_EQ(base, 10);

    // Every record is answered, the one that does not draw too, so the chain reaches the end.
    for (int turns = 0; turns < 2000 && b.list->GetImages()->count() < base + 2; ++turns) {
        // At most 2000 turns of about a millisecond each: a picture that never comes ends in a
        // failed assertion below, not in a hang.
        QCoreApplication::processEvents();
        platform::sleepFor(platform::Milliseconds(1));
    }
    // Further turns after the count is reached, so that a late reply for the first listing would
    // still arrive and push the count past base + 2.
    for (int turns = 0; turns < 50; ++turns)
        QCoreApplication::processEvents();
    ASSERT_EQ(b.list->GetImages()->count(), base + 2);
    const auto& files = b.list->GetFiles();
    ASSERT_EQ(files.size(), 3u);
    for (int row = 0; row < b.list->model().rowCount(); ++row) {
        const auto* data = dynamic_cast<const tagDesignItemData*>(b.list->GetItemData(row));
        ASSERT_NE(data, nullptr);
        // The row's item data carries the index of its record. The lookup goes through that index,
        // so the test does not assume that rows and records have the same order.
        const CFileItem& file = *files.at(data->record);
        SCOPED_TRACE(std::string(file.m_name.begin(), file.m_name.end()));
        EXPECT_EQ(b.list->model().image(row), file.m_image);
        EXPECT_EQ(file.m_image == CEmbFileListCtrl::PICTURE_NO_THUMBNAIL, file.m_name == u"B.svd");
    }
    // A.svd and A.svd+ differ by a single character, so distinct indexes rule out that both
    // records were given one picture.
    EXPECT_NE(files[0]->m_image, files[1]->m_image);
}

TEST(EmbFileList, TheRootPageShowsTheMachinesMemoriesOnlyWhileAMachineIsOpen)
{
    BrowserFixture b("BrowserRoot");
    const auto volumes = std::make_shared<CFakeVolumes>(b.folder / "volumes");
    const platform::ScopedVolumeProvider useVolumes(volumes);
    volumes->Plug("system", platform::VolumeKind::Fixed, "System");
    bool machineOpen = false;
    // A list of its own, because the machine check is passed in at construction. The lambda
    // captures the flag by reference, so a later change of machineOpen is what the list sees the
    // next time it asks.
    CEmbFileListCtrl list(b.app, nullptr, [&machineOpen] { return machineOpen; });
    ASSERT_TRUE(list.Create());
    const auto texts = [&list] {
        std::vector<std::u16string> out;
        for (int i = 0; i < list.model().rowCount(); ++i)
            out.push_back(list.GetItemText(i));
        return out;
    };
    list.SetFolder(FOLDER_KIND_PC, {}, 0);
    EXPECT_EQ(texts(), (std::vector<std::u16string> {u"Desktop", u"Documents", u"Design Folder", u"System"}));
    machineOpen = true;
    // Refresh stays on the same page and asks the callback again; the two machine entries then
    // come ahead of the four that were already there.
    list.Refresh();
    EXPECT_EQ(texts(),
        (std::vector<std::u16string> {u"Built-in", u"USB flash drive", u"Desktop", u"Documents", u"Design Folder", u"System"}));
}
