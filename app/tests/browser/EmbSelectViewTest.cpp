/*
 * Drives the select view on a real document: designs handed to it directly, a design opened from
 * its list, and the switch to wide thumbnails. A direct insert takes effect at once, so its result
 * is checked on the next line. Opening a list item only posts a message, and the node appears
 * after the event loop has delivered it.
 */
#include "browser/EmbSelectView.h"

#include "app/tests/document/DocumentFixtures.h"
#include "folders/PlacePaths.h"
#include "model/files/FileType.h"
#include "system/FileReplace.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using document_test::DocumentSetup;

namespace {

// The view's constructor takes app and document from the base and the parent window from the
// member above it, so parent has to be declared first.
struct SelectSetup : DocumentSetup {
    explicit SelectSetup(const char* name) : DocumentSetup(name), view(parent, app, document) {}
    platform::Window parent;
    CEmbSelectView view;
};

} // namespace

TEST(EmbSelectView, AnInsertedDesignIsRecordedAndARefusedOneShowsTheDocumentsMessage)
{
    SelectSetup s("SelectInsert");
    // Taken as a baseline, so the expected counts do not depend on what records a fresh document
    // starts with.
    const int records = s.document.GetRecords().GetCount();
    // The numbers are running totals, not changes per case. The first case adds the one node and
    // record that stay to the end; the second adds the one box, and the last two add nothing, so
    // the box count stays at 1.
    const struct {
        const char* name;
        tagInsertDesign design;
        int nodes;
        int records;
        std::size_t boxes;
    } cases[] = {
        {"a built-in design", {u"1_01.svb", document_test::Svd()}, 1, records + 1, 0},
        {"bytes that do not read", {u"x.svd", {1, 2, 3}}, 1, records + 1, 1},
        // Neither inserts nor empties the undo history.
        {"no bytes", {u"x.svd", {}}, 1, records + 1, 1},
        {"no name", {u"", document_test::Svd()}, 1, records + 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.view.InsertDesign(c.design);
        EXPECT_EQ(s.document.GetNodeList().GetCount(), c.nodes);
        EXPECT_EQ(s.document.GetRecords().GetCount(), c.records);
        EXPECT_EQ(s.boxes.shown().size(), c.boxes);
    }
    EXPECT_TRUE(s.document.isModified());
}

TEST(EmbSelectView, OpeningADesignOfTheListInsertsItThroughItsMessage)
{
    SelectSetup s("SelectOpen");
    const auto folder = testing_support::freshFolder("SelectOpenDesigns");
    ASSERT_EQ(platform::replaceFile(folder / "a.svd", document_test::Svd()), platform::FileError::None);
    CEmbFileListCtrl& list = s.view.GetList();
    list.SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(folder), 0);
    // OpenItem(0) below relies on this single row.
    ASSERT_EQ(list.model().rowCount(), 1);
    list.OpenItem(0);
    EXPECT_EQ(s.document.GetNodeList().GetCount(), 0); // posted, not yet delivered
    // Stops as soon as the node is there, and after 100 turns at the latest, so a lost message
    // fails the check below.
    for (int turns = 0; turns < 100 && s.document.GetNodeList().GetCount() == 0; ++turns)
        QCoreApplication::processEvents();
    EXPECT_EQ(s.document.GetNodeList().GetCount(), 1);
}

TEST(EmbSelectView, AttributeRebuildsTheImageListWide)
{
    SelectSetup s("SelectAttribute");
    CEmbFileListCtrl& list = s.view.GetList();
    list.SetFolder(FOLDER_KIND_PC, {}, 0);
    ASSERT_NE(list.GetImages(), nullptr);
    // The width goes from 128 to 256 and back. GetImages is called anew each time, because a
    // pointer kept from before a rebuild could be stale.
    EXPECT_EQ(list.GetImages()->width(), 128);
    s.view.OnAttribute();
    EXPECT_EQ(list.GetImages()->width(), 256);
    // The root page has no designs, so the rebuilt list holds just its ten fixed pictures.
    EXPECT_EQ(list.GetImages()->count(), 10);
    s.view.OnAttribute();
    EXPECT_EQ(list.GetImages()->width(), 128);
}
