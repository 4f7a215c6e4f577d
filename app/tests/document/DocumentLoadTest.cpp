/*
 * Feeds sound, damaged and oversized designs to the document and checks what it keeps, refuses and
 * reports. Loading is tried through onOpenDocument, which takes a file and shows the message, and
 * through ReadDesignBuffer, which takes bytes and a type and leaves a code in GetLastError.
 * Patterns are then added to a document that may already hold nodes: AddPatterns puts them in
 * without touching the modified state, while InsertDesign also checks the limits against what is
 * there and writes a history record. The last test changes the hoop directly.
 */
#include "DocumentFixtures.h"

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "system/Utf16.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace document_test;
using platform::MessageIcon;

namespace {

// The parts of a message box that the refusal table checks, with the caption in UTF-8 so that it
// compares with plain strings.
struct tagShownBox {
    UINT id;
    std::string caption;
    MessageIcon icon;
};

std::vector<tagShownBox> Shown(const platform::ScriptedMessageBoxes& boxes)
{
    std::vector<tagShownBox> out;
    for (const auto& b : boxes.shown())
        out.push_back({b.stringId, platform::utf16ToUtf8(b.caption), b.icon});
    return out;
}

} // namespace

TEST(DocumentLoad, EachRefusedFileShowsItsOneMessageAndLeavesAnEmptyDocument)
{
    struct Case {
        const char* what;
        int code;
        UINT textId;
        const char* caption;
        MessageIcon icon;
    };
    // Codes -7 to -10 share text 10521 and the warning icon, so GetLastError alone tells these
    // failures apart. The refusals above them have a text of their own and the information icon.
    const Case cases[] = {
        {"stippling.svp", -1, 10525, "Confirm", MessageIcon::Information},
        {"large.svd", -3, 10519, "Confirm", MessageIcon::Information},
        {"many.svd+", -4, 10512, "Confirm", MessageIcon::Information},
        {"stitches.svd", -5, 10517, "Confirm", MessageIcon::Information},
        {"layers.svd", -6, 10518, "Confirm", MessageIcon::Information},
        {"damaged.svd", -7, 10521, "Warning", MessageIcon::Warning},
        {"oversized.svd", -8, 10521, "Warning", MessageIcon::Warning},
        {"missing.svd", -9, 10521, "Warning", MessageIcon::Warning},
        {"fifo.svd", -9, 10521, "Warning", MessageIcon::Warning},
        {"notes.txt", -10, 10521, "Warning", MessageIcon::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentSetup s("DocumentLoadErrors");
        const auto path = s.folder / c.what;
        const std::string name = c.what;
        // missing.svd has no branch, so nothing exists under that name when it is opened. The
        // three count limits are passed with 51 entries, 200001 stitch words and 201 blocks.
        if (name == "stippling.svp")
            s.Write(c.what, Svp({}, 3));
        else if (name == "large.svd") // hoop 42 is kept, and 30 mm up does not fit its 20 mm
            s.Write(c.what, [] {
                testing_support::SvdFixture f;
                f.hoopCode = 42;
                // Three moves of 100 tenths of a millimetre make the 30 mm.
                f.words = {MakeMove(0, 100), MakeMove(0, 100), MakeMove(0, 100), STITCH_WORD_END};
                return testing_support::BuildSvd(f);
            }());
        else if (name == "many.svd+")
            s.Write(c.what, SvdPlus(51));
        else if (name == "stitches.svd")
            s.Write(c.what, Svd(39, 200001));
        else if (name == "layers.svd")
            s.Write(c.what, SvdOfBlocks(201));
        else if (name == "damaged.svd") {
            auto bytes = Svd();
            // 80 bytes still hold the hoop fields of a svd, for which 52 are enough, so the damage
            // lies behind them and not in a short header.
            bytes.resize(80);
            s.Write(c.what, bytes);
        } else if (name == "oversized.svd") {
            s.Write(c.what, Svd());
            // Growing the file on disk fills it with zeros and saves building a buffer of that
            // size. The start is still a sound svd, so the size is what gives -8 instead of a
            // damage code.
            std::filesystem::resize_file(path, DESIGN_FILE_SIZE_LIMIT + 1);
        } else if (name == "fifo.svd")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (name == "notes.txt")
            s.Write(c.what, Svd());

        // A plain open of a named pipe for reading blocks until a writer comes, so the fifo case
        // would hang here if the document did not refuse it first. notes.txt holds sound svd bytes
        // and fails by its extension.
        EXPECT_FALSE(s.document.onOpenDocument(path));
        EXPECT_EQ(s.document.GetLastError(), c.code);
        const auto shown = Shown(s.boxes);
        // Stops the test if the count is wrong, because the checks below index the first box.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].id, c.textId);
        EXPECT_EQ(shown[0].caption, c.caption);
        EXPECT_EQ(shown[0].icon, c.icon);
        EXPECT_EQ(s.document.GetNodeList().GetCount(), 0);
        EXPECT_EQ(s.document.title(), u"Untitled");
        EXPECT_TRUE(s.document.GetPicture().IsEmpty());
    }
}

TEST(DocumentLoad, ASoundFileOpensWithItsHoopAndRefreshesTheEditScreen)
{
    DocumentSetup s("DocumentLoadSound");
    s.frame.editViewShown = false; // the design-select view is up
    EXPECT_TRUE(s.document.onOpenDocument(s.Write("rose.svd", Svd(41))));
    // A refresh that was not asked for reads as 0 from the map, so these checks catch a missing
    // call as well as a repeated one.
    EXPECT_EQ(s.frame.calls["show edit view"], 1);
    EXPECT_EQ(s.document.GetHoopCode(), 41);
    EXPECT_EQ(s.document.GetNodeList().GetCount(), 1);
    EXPECT_EQ(s.frame.calls["sewing order off"], 1);
    EXPECT_EQ(s.frame.calls["gallery"], 1);
    EXPECT_EQ(s.frame.calls["edit boxes"], 1);
    EXPECT_EQ(s.document.GetUpdateHint(), UPDATE_HINT_REBUILD);
    EXPECT_TRUE(s.boxes.shown().empty());
}

TEST(DocumentLoad, HeadersTooShortForTheHoopFieldsAreRefusedBeforeTheyAreRead)
{
    // The sizes lie just below what the hoop fields need: 51 bytes for svd and svd+, 59 for svp.
    // The empty buffer must be refused as well.
    const struct {
        int type;
        std::size_t size;
        int expected;
    } cases[] = {
        {EMB_FILE_SVD, 51, -7},
        {EMB_FILE_SVD_PLUS, 51, -7},
        {EMB_FILE_SVP, 59, -7},
        {EMB_FILE_SVD, 0, -7},
        {EMB_FILE_SVP, 52, -7}, // enough for svd, not for svp
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.size);
        DocumentSetup s("DocumentLoadShort");
        // The filler is 0xFF and not zero, so hoop fields read from it in spite of the length
        // would not look like empty ones.
        std::vector<std::uint8_t> bytes(c.size, 0xFF);
        EXPECT_FALSE(s.document.ReadDesignBuffer(bytes, c.type));
        EXPECT_EQ(s.document.GetLastError(), c.expected);
    }
    DocumentSetup s("DocumentLoadType");
    // Sound bytes do not help an unknown type: the result is -10, as for the unknown extension of
    // notes.txt.
    EXPECT_FALSE(s.document.ReadDesignBuffer(Svd(), 7));
    EXPECT_EQ(s.document.GetLastError(), -10);
}

TEST(DocumentLoad, AListedHoopIsKeptHoweverSmallTheDesign)
{
    DocumentSetup s("DocumentLoadHoop43", 5);
    // The extents are 150 on each side against 920 for the hoop, and the code in the header still
    // wins over a smaller hoop that would do.
    ASSERT_TRUE(s.document.ReadDesignBuffer(Svd(43, 10, {150, 150, 150, 150}), EMB_FILE_SVD));
    EXPECT_EQ(s.document.GetHoopCode(), 43);
    EXPECT_EQ(s.document.GetHoopRect(), (RECT {920, 920, 920, 920}));
}

TEST(DocumentLoad, DstDesignsGetTheirHoopFromTheirPlacedRectangle)
{
    // The sizes are tenths of a millimetre, so 750 is 75 mm. A height of 1500 is refused on type 5
    // with -3 but gets hoop 45 on type 10, where a design of 300 by 300 gets 41.
    const struct {
        const char* what;
        DWORD machineType;
        int right, up;
        int hoop;
        bool accepted;
    } cases[] = {
        {"75 mm on type 5", 5, 750, 100, 39, true},
        {"150 mm on type 5", 5, 100, 1500, 39, false},
        {"75 mm on type 10", 10, 750, 100, 39, true},
        {"150 mm on type 10", 10, 100, 1500, 45, true},
        {"small on type 10", 10, 300, 300, 41, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentSetup s("DocumentLoadDst", c.machineType);
        // Dst walks in steps of at most 100. For 100 right and 1500 up that is 1 and 15 stitches
        // out and the same 16 back, so the design ends where it began.
        EXPECT_EQ(s.document.ReadDesignBuffer(Dst(c.right, c.up), EMB_FILE_DST), c.accepted);
        EXPECT_EQ(s.document.GetHoopCode(), c.hoop);
        EXPECT_EQ(s.document.GetLastError(), c.accepted ? 0 : -3);
    }
}

TEST(DocumentInsert, FiftyPatternsFitAnEmptyDocumentButNotOneWithANode)
{
    DocumentSetup s("DocumentInsertFifty");
    const auto fifty = SvdPlus(50);
    ASSERT_TRUE(s.document.AddPatterns(fifty, EMB_FILE_SVD_PLUS));
    EXPECT_EQ(s.document.GetNodeList().GetCount(), 50);
    // Only the last one added is selected, and "Any" became palette row 1.
    EXPECT_EQ(s.document.GetNodeList().GetSelectedCount(), 1);
    EXPECT_TRUE(s.document.GetNodes().back()->IsSelected());
    EXPECT_EQ(s.document.GetNodes().front()->AsData()->Layers()[0].m_paletteIndex, 1);

    DocumentSetup one("DocumentInsertFiftyOne");
    ASSERT_TRUE(one.document.AddPatterns(Svd(), EMB_FILE_SVD));
    // One node and fifty more would make 51, which is refused as a whole with the same text as a
    // file of 51 entries.
    one.document.InsertDesign(fifty, EMB_FILE_SVD_PLUS);
    EXPECT_EQ(one.document.GetNodeList().GetCount(), 1); // none of the fifty
    ASSERT_EQ(one.boxes.shown().size(), 1u);
    EXPECT_EQ(one.boxes.shown()[0].stringId, 10512u);
}

TEST(DocumentInsert, TheStitchLimitCountsWhatIsThere)
{
    DocumentSetup s("DocumentInsertStitches");
    // Centring puts a jump before the stitches.
    ASSERT_TRUE(s.document.AddPatterns(Svd(39, 198997), EMB_FILE_SVD));
    // 198997 words were given, so the centring jump accounts for three more.
    ASSERT_EQ(s.document.GetNodes()[0]->GetStitchCount(), 199000);
    // 199000 and 1001 make 200001, one more than the limit lets through.
    s.document.InsertDesign(Svd(39, 1001), EMB_FILE_SVD);
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_EQ(s.boxes.shown()[0].stringId, 10517u);
    // The refused insert leaves no trace: the single record is the initial one from the setup.
    // AddPatterns above did not set the modified state or add a record either.
    EXPECT_FALSE(s.document.isModified());
    EXPECT_EQ(s.document.GetRecords().GetCount(), 1);

    // 199000 and 1000 make exactly 200000, which is still taken. No second box appears, and the
    // insert adds one record to the history.
    s.document.InsertDesign(Svd(39, 1000), EMB_FILE_SVD);
    EXPECT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_EQ(s.document.GetNodeList().GetCount(), 2);
    EXPECT_TRUE(s.document.isModified());
    EXPECT_EQ(s.document.GetRecords().GetCount(), 2);
    EXPECT_EQ(s.document.GetRecords().GetRecord(1)->GetKind(), RECORD_ADD);
}

TEST(DocumentInsert, AnEntryWithoutNodeGivesOneNodeOfTheWholeDesign)
{
    DocumentSetup s("DocumentInsertDamagedEntry");
    // The middle entry holds three bytes that are no design. The two sound entries are then not
    // used one by one either, so the count is 1 and not 2.
    ASSERT_TRUE(s.document.AddPatterns(SvdPlus(3, {1}), EMB_FILE_SVD_PLUS));
    ASSERT_EQ(s.document.GetNodeList().GetCount(), 1);
    // The flattened design (ten words, centred), not one of the entries (three words each).
    EXPECT_GE(s.document.GetNodes()[0]->GetStitchCount(), 10);
}

TEST(DocumentInsert, BackgroundPictures)
{
    const std::vector<std::uint8_t> first = {0xFF, 0xD8, 1, 2, 3};
    const std::vector<std::uint8_t> second = {0xFF, 0xD8, 9, 9};
    DocumentSetup s("DocumentInsertPicture");
    ASSERT_TRUE(s.document.AddPatterns(Svp(first), EMB_FILE_SVP));
    ASSERT_FALSE(s.document.GetPicture().IsEmpty());
    EXPECT_EQ(*s.document.GetPicture().bytes, first);
    EXPECT_EQ(s.document.GetPicture().valueA, 7);
    EXPECT_TRUE(s.document.IsPictureChanged());

    // The same picture again asks nothing.
    ASSERT_TRUE(s.document.AddPatterns(Svp(first), EMB_FILE_SVP));
    EXPECT_TRUE(s.boxes.shown().empty());
    // The flag speaks of the latest AddPatterns call alone: it was set by the first picture and is
    // cleared again by a call that changes nothing.
    EXPECT_FALSE(s.document.IsPictureChanged());

    // Another one asks; No keeps the old picture, Yes takes the new one.
    s.boxes.answer(platform::ANSWER_NO);
    ASSERT_TRUE(s.document.AddPatterns(Svp(second), EMB_FILE_SVP));
    EXPECT_EQ(*s.document.GetPicture().bytes, first);
    EXPECT_FALSE(s.document.IsPictureChanged());
    // After the No the document still holds the first picture, so the same file differs from it
    // again and brings up a second question.
    s.boxes.answer(platform::ANSWER_YES);
    ASSERT_TRUE(s.document.AddPatterns(Svp(second), EMB_FILE_SVP));
    EXPECT_EQ(*s.document.GetPicture().bytes, second);
    EXPECT_TRUE(s.document.IsPictureChanged());
    ASSERT_EQ(s.boxes.shown().size(), 2u);
    EXPECT_EQ(s.boxes.shown()[0].stringId, 10514u);
    EXPECT_EQ(s.boxes.shown()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(s.boxes.shown()[0].icon, MessageIcon::Question);
}

TEST(DocumentHoop, SetHoopRefusesCodesWithoutGeometryAndDesignsThatDoNotFit)
{
    DocumentSetup s("DocumentSetHoop");
    // None of these codes has a geometry, so they are refused before the first successful change
    // below.
    for (const int code : {-1, 46, 65535})
        EXPECT_FALSE(s.document.SetHoop(code)) << code;
    EXPECT_TRUE(s.document.SetHoop(45));
    EXPECT_TRUE(s.document.IsHoopChanged());
    EXPECT_EQ(s.frame.calls["hoop pane"], 1);
    // Setting the current code returns false although nothing is wrong, so false also means that
    // nothing changed.
    EXPECT_FALSE(s.document.SetHoop(45)); // the same code
    // The design is 150 mm high. It fits hoop 45 but not 39, so the next change is refused with a
    // message and the hoop stays.
    ASSERT_TRUE(s.document.AddPatterns(Dst(100, 1500), EMB_FILE_DST));
    EXPECT_FALSE(s.document.SetHoop(39));
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_EQ(s.boxes.shown()[0].stringId, 10513u);
    EXPECT_EQ(s.document.GetHoopCode(), 45);

    // A new document empties the list and keeps the hoop.
    s.document.onNewDocument();
    EXPECT_EQ(s.document.GetNodeList().GetCount(), 0);
    EXPECT_EQ(s.document.GetHoopCode(), 45);

    s.document.SetFrame(nullptr); // no main frame: nothing changes
    // The list is empty and 38 is not the current code, so neither a design that is too large nor
    // an unchanged code explains the refusal.
    EXPECT_FALSE(s.document.SetHoop(38));
}
