// A refused insert from the select screen tells the user why with the document's own message
// and leaves the document as it was.

#include "browser/EmbSelectView.h"

#include "app/tests/document/DocumentFixtures.h"
#include "model/undo/RecordList.h"
#include "resources/StringIds.h"

#include <gtest/gtest.h>

namespace {

// A run of stitches 400 mm long.
std::vector<std::uint8_t> TooLargeForEveryHoop()
{
    // Forty moves of 100 units add up to 4000, the same width the extents give. At 400 mm that
    // makes one unit a tenth of a millimetre.
    testing_support::SvdFixture f;
    f.words.assign(40, MakeMove(100, 0));
    f.words.push_back(STITCH_WORD_END);
    f.extents = {0, 0, 4000, 0};
    return testing_support::BuildSvd(f);
}

} // namespace

TEST(EmbSelectViewInsert, ARefusedDesignShowsTheDocumentsMessageForItsError)
{
    document_test::DocumentSetup s("SelectRefused");
    platform::Window parent;
    CEmbSelectView view(parent, s.app, s.document);
    // The two refusals differ in kind: the first is a readable design that fits no hoop and gets
    // an information box, the second cannot be read at all and gets a warning.
    const struct {
        const char* name;
        tagInsertDesign design;
        UINT message;
        platform::MessageIcon icon;
    } cases[] = {
        {"larger than every hoop", {u"big.svd", TooLargeForEveryHoop()},
            IDS_LARGER_THAN_HOOP, platform::MessageIcon::Information},
        {"bytes that are no design", {u"x.svd+", {1, 2, 3, 4}}, IDS_OPEN_FAILED, platform::MessageIcon::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up over the cases, so the count is taken before each insert and exactly one
        // more is expected after it.
        const std::size_t shown = s.boxes.shown().size();
        const int records = s.document.GetRecords().GetCount();
        view.InsertDesign(c.design);
        ASSERT_EQ(s.boxes.shown().size(), shown + 1);
        EXPECT_EQ(s.boxes.shown().back().stringId, c.message);
        EXPECT_EQ(s.boxes.shown().back().icon, c.icon);
        // No node, no new undo record and no modified flag: a refusal may not leave even a trace
        // that undo could reach.
        EXPECT_EQ(s.document.GetNodeList().GetCount(), 0);
        EXPECT_EQ(s.document.GetRecords().GetCount(), records);
        EXPECT_FALSE(s.document.isModified());
    }
}
