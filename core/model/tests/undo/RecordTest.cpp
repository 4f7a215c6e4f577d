/*
 * Checks a single undo record: Save takes copies of the host's nodes plus its hoop code and
 * picture, and Restore puts them back. The fake host logs the calls it receives as strings, so
 * tests can compare the order of the steps as well as the final state. Tests change the host
 * between Save and Restore to make a difference visible. Both operations return false and leave
 * things as they are when the host has no view.
 */
#include "model/undo/Record.h"

#include "model/lettering/EmbCompData.h"
#include "model/nodes/NodeCopy.h"
#include "model/stitch/EmbGroup.h"
#include "undo/FakeRecordHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using undo_fixture::Design;
using undo_fixture::FakeRecordHost;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF GREY = RGB(180, 180, 180);
constexpr int LIGHT = 2; // palette row "White"
constexpr int DARK = 1;

// The bytes sit behind a shared pointer, so comparing two bytes members compares addresses, not
// contents. The sharing tests depend on that.
tagPictureData Picture(std::vector<BYTE> bytes, int a, int b)
{
    return {std::make_shared<const std::vector<BYTE>>(std::move(bytes)), a, b};
}

bool Contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

} // namespace

TEST(Record, RestoreReplacesTheNodesWithCopiesOfEachKind)
{
    FakeRecordHost host;
    host.nodes.push_back(Design(10));
    auto lettering = Design<CEmbCompData>(-30);
    host.nodes.push_back(std::move(lettering));
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(Design(100));
    group->AddChild(Design(200));
    group->UpdateExtents();
    host.nodes.push_back(std::move(group));

    CRecord record;
    ASSERT_TRUE(record.Save(host));
    ASSERT_EQ(record.GetNodes().size(), 3u);

    host.nodes.clear();
    host.nodes.push_back(Design(999));
    // Points at a node that Restore is about to delete, so it has to come back null rather than
    // dangling.
    host.current = host.nodes[0].get();
    host.calls.clear();
    ASSERT_TRUE(record.Restore(host));
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls[0], "delete all");
    EXPECT_EQ(host.current, nullptr);
    ASSERT_EQ(host.nodes.size(), 3u);
    EXPECT_EQ(host.nodes[0]->GetCenter().x, 10);
    // The copies must keep their concrete type: plain data, lettering data and a group with its
    // two children.
    EXPECT_FALSE(host.nodes[0]->AsData()->IsCompData());
    EXPECT_TRUE(host.nodes[1]->AsData()->IsCompData());
    ASSERT_NE(host.nodes[2]->AsGroup(), nullptr);
    EXPECT_EQ(host.nodes[2]->AsGroup()->Children().size(), 2u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(host.nodes[i].get(), record.GetNodes()[i].get()) << "the record keeps its own copies";

    // A record restores the same state again and again.
    host.nodes[0]->SetPos(55, 0);
    ASSERT_TRUE(record.Restore(host));
    EXPECT_EQ(host.nodes[0]->GetCenter().x, 10);
}

// An uncopyable node is skipped without failing the save, and later nodes move up: the design at
// host index 2 is found at record index 1.
TEST(Record, NodesThatCannotBeCopiedAreLeftOut)
{
    FakeRecordHost host;
    host.nodes.push_back(Design(10));
    host.nodes.push_back(std::make_unique<CEmbData>()); // no blocks, no words
    host.nodes.push_back(Design(30));
    CRecord record;
    ASSERT_TRUE(record.Save(host));
    ASSERT_EQ(record.GetNodes().size(), 2u);
    EXPECT_EQ(record.GetNodes()[1]->GetCenter().x, 30);
    EXPECT_EQ(CopyNode(*host.nodes[1]), nullptr);
}

TEST(Record, WithoutAViewNothingIsTakenOrRestored)
{
    FakeRecordHost host;
    host.nodes.push_back(Design(10));
    CRecord record;
    ASSERT_TRUE(record.Save(host));
    host.view = false;
    host.nodes[0]->SetPos(20, 0);
    // A refused Save keeps the earlier contents, so the record still holds 10 while the document
    // is at 20.
    EXPECT_FALSE(record.Save(host));
    EXPECT_EQ(record.GetNodes()[0]->GetCenter().x, 10);
    EXPECT_FALSE(record.Restore(host));
    EXPECT_EQ(host.nodes[0]->GetCenter().x, 20);
    EXPECT_TRUE(host.calls.empty());
}

// The log is not cleared after Save, so the exact match also shows that saving logs no call. A
// hoop equal to the host's is not set again, and the gallery follows only a hoop change the host
// accepted.
TEST(Record, RestoreSetsTheHoopAndTheGalleryWhenTheyDiffer)
{
    struct Case {
        int recordHoop;
        bool refuse;
        std::vector<std::string> calls;
    } const cases[] = {
        {12, false, {"delete all", "set hoop 12", "gallery", "clear view picture"}},
        {12, true, {"delete all", "set hoop 12", "clear view picture"}},
        {39, false, {"delete all", "clear view picture"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordHoop);
        FakeRecordHost host;
        host.hoop = c.recordHoop;
        CRecord record;
        ASSERT_TRUE(record.Save(host));
        EXPECT_EQ(record.GetHoopCode(), c.recordHoop);
        host.hoop = 39;
        host.refuseHoop = c.refuse;
        ASSERT_TRUE(record.Restore(host));
        EXPECT_EQ(host.calls, c.calls);
    }
}

// Light nodes call for a grey area and dark ones for white, so that the design stands out. A
// colour chosen by the user overrides this. The redraw is expected just when the colour really
// changes, so restoring onto a matching area stays quiet.
TEST(Record, RestoreChoosesTheAreaColourByTheLightnessOfTheNodes)
{
    struct Case {
        const char* name;
        bool userBackground;
        int palette;
        COLORREF before;
        COLORREF after;
        bool redraw;
    } const cases[] = {
        {"light design turns the area grey", false, LIGHT, WHITE, GREY, true},
        {"already grey", false, LIGHT, GREY, GREY, false},
        {"dark design turns it white", false, DARK, GREY, WHITE, true},
        {"already white", false, DARK, WHITE, WHITE, false},
        {"the user's colour stays", true, LIGHT, RGB(1, 2, 3), RGB(1, 2, 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRecordHost host;
        host.nodes.push_back(Design(0, c.palette));
        CRecord record;
        ASSERT_TRUE(record.Save(host));
        // Set after Save, so the outcome depends on the area at restore time.
        host.area = c.before;
        host.userBackground = c.userBackground;
        ASSERT_TRUE(record.Restore(host));
        EXPECT_EQ(host.area, c.after);
        EXPECT_EQ(Contains(host.calls, "redraw"), c.redraw);
    }
}

TEST(Record, PictureBytesAreSharedNotCopied)
{
    FakeRecordHost host;
    host.picture = Picture({0xFF, 0xD8, 0xFF}, 7, 8);
    CRecord record;
    ASSERT_TRUE(record.Save(host));
    // Equal pointers mean that a record costs no second copy of the picture, however large it is.
    EXPECT_EQ(record.GetPicture().bytes, host.picture.bytes);
    EXPECT_EQ(record.GetPicture().valueA, 7);
    EXPECT_EQ(record.GetPicture().valueB, 8);

    // The host lets go of the first block here, but the record's shared pointer keeps it alive for
    // the restore.
    host.picture = Picture({1, 2, 3, 4}, 0, 0); // the document replaced its picture
    ASSERT_TRUE(record.Restore(host));
    EXPECT_EQ(host.picture.bytes, record.GetPicture().bytes);
    EXPECT_EQ(host.picture.valueA, 7);
    EXPECT_EQ(host.viewPicture.bytes, record.GetPicture().bytes);
    // The view is cleared before the new picture is loaded, and the redraw comes last.
    EXPECT_EQ((std::vector<std::string> {"delete all", "clear view picture", "load view picture", "redraw"}),
        host.calls);
}

TEST(Record, ARecordWithoutAPictureClearsOnlyTheView)
{
    FakeRecordHost host;
    // The pointer is set but its vector is empty. Save turns this into a null pointer, so a record
    // has one form for no picture.
    host.picture = Picture({}, 1, 1); // no bytes counts as no picture
    CRecord record;
    ASSERT_TRUE(record.Save(host));
    EXPECT_TRUE(record.GetPicture().IsEmpty());
    EXPECT_EQ(record.GetPicture().bytes, nullptr);

    const tagPictureData kept = Picture({9, 9}, 3, 4);
    host.picture = kept;
    host.viewPicture = kept;
    ASSERT_TRUE(record.Restore(host));
    EXPECT_TRUE(host.viewPicture.IsEmpty());
    // The document's picture survives a restore from a record that has none; the view alone loses
    // it.
    EXPECT_EQ(host.picture.bytes, kept.bytes);
    EXPECT_FALSE(Contains(host.calls, "redraw"));
}
