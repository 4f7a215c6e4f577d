/*
 * Checks the state behind a list control without a widget: rows and their data, selection,
 * sorting, columns, groups, icon cells and scrolling. Geometry is worked out from the row height,
 * view size and top row set on the model, so the tests set these first and then ask for hits and
 * rectangles. Rows are named by their index, which shifts with inserts, deletes and sorts.
 * Selection, focus and mark have to move along with the items, and much of the checking is about
 * that.
 */
#include "desktop/ListModel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Counts its own destruction through the pointer, which may be null when nobody counts. The
// counter must outlive the model, so tests declare it before the model.
struct Item final : ListItemData {
    explicit Item(int v, int* freed = nullptr)
        : value(v)
        , freed(freed)
    {
    }
    ~Item() override
    {
        if (freed)
            ++*freed;
    }
    int value;
    int* freed;
};

// The row must exist and hold an Item: the cast is unchecked, and data returns null for a row
// outside the list.
int ValueAt(const ListModel& m, int row) { return static_cast<const Item*>(m.data(row))->value; }

ListModel ModelOf(int rows)
{
    ListModel m;
    for (int i = 0; i < rows; ++i)
        m.insertRow(i, std::make_unique<Item>(i));
    return m;
}

} // namespace

TEST(ListModel, RowsOwnTheirDataAndFreeItWhenDeleted)
{
    int freed = 0;
    ListModel m;
    EXPECT_EQ(m.insertRow(5, std::make_unique<Item>(1, &freed)), 0); // clamped to the end
    // Lands before the first item, so the values now read 0, 1 in row order and the next insert
    // makes them 0, 1, 2.
    EXPECT_EQ(m.insertRow(0, std::make_unique<Item>(0, &freed)), 0);
    m.insertRow(2, std::make_unique<Item>(2, &freed));
    EXPECT_EQ(ValueAt(m, 1), 1);
    EXPECT_TRUE(m.deleteRow(1));
    EXPECT_EQ(freed, 1);
    // Two rows are left, so index 2 is already past the end.
    EXPECT_FALSE(m.deleteRow(2));
    EXPECT_EQ(m.data(2), nullptr);
    m.deleteAllRows();
    // One from the single delete and two from clearing the list.
    EXPECT_EQ(freed, 3);
}

TEST(ListModel, ClicksSelectAsTheSystemsListDoes)
{
    // In the case of control with shift, the click on 0 selects it, control on 2 adds 2 and makes
    // it the anchor, and control with shift on 4 adds 2 to 4 while 0 stays selected. Row -1 stands
    // for a click beside the rows.
    const struct {
        const char* name;
        std::vector<std::array<int, 3>> clicks; // row, control, shift
        std::vector<int> selected;
    } cases[] = {
        {"plain", {{1, 0, 0}, {3, 0, 0}}, {3}},
        {"control toggles", {{1, 0, 0}, {3, 1, 0}, {1, 1, 0}}, {3}},
        {"shift from the anchor", {{1, 0, 0}, {3, 0, 1}}, {1, 2, 3}},
        {"shift upwards", {{3, 0, 0}, {1, 0, 1}}, {1, 2, 3}},
        {"control shift adds", {{0, 0, 0}, {2, 1, 0}, {4, 1, 1}}, {0, 2, 3, 4}},
        {"no row clears", {{1, 0, 0}, {2, 1, 0}, {-1, 0, 0}}, {}},
        {"no row with control keeps", {{1, 0, 0}, {-1, 1, 0}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListModel m = ModelOf(5);
        for (const auto& k : c.clicks)
            m.click(k[0], k[1], k[2]);
        EXPECT_EQ(m.selectedRows(), c.selected);
    }
}

TEST(ListModel, SortKeepsEachRowsSelectionAndIsStable)
{
    ListModel m;
    const int values[] = {3, 1, 2, 1};
    for (int v : values)
        m.insertRow(m.rowCount(), std::make_unique<Item>(v));
    m.setSelected(0, true); // the 3
    m.setSelected(3, true); // the second 1
    // The sign of the result gives the order, and 0 leaves two rows as they stood.
    m.sort([](const ListItemData* a, const ListItemData* b) {
        return static_cast<const Item*>(a)->value - static_cast<const Item*>(b)->value;
    });
    std::vector<int> sorted;
    for (int i = 0; i < m.rowCount(); ++i)
        sorted.push_back(ValueAt(m, i));
    EXPECT_EQ(sorted, (std::vector<int> {1, 1, 2, 3}));
    // The 3 went from row 0 to row 3. The second 1 went from row 3 to row 1, behind the equal
    // value that stood before it.
    EXPECT_EQ(m.selectedRows(), (std::vector<int> {1, 3}));
}

TEST(ListModel, HitTestScrollAndEnsureVisible)
{
    ListModel m = ModelOf(10);
    m.setRowHeight(112);
    m.setColumnWidth(200);
    m.setViewHeight(300); // two whole rows and part of a third

    EXPECT_EQ(m.hitTest({10, 0}), (ListHit {0, false}));
    // 299 / 112 is 2, the row that shows only in part.
    EXPECT_EQ(m.hitTest({10, 299}), (ListHit {2, false}));
    EXPECT_EQ(m.hitTest({200, 10}), (ListHit {})); // right of the column
    EXPECT_EQ(m.hitTest({10, -1}), (ListHit {}));

    // Two whole rows fit into 300, so with ten rows the last useful top row is 10 - 2 = 8.
    EXPECT_EQ(m.maxTopRow(), 8);
    EXPECT_TRUE(m.ensureVisible(5));
    EXPECT_EQ(m.topRow(), 4); // the least scroll that shows row 5 whole
    // Row 4 is already whole at the top, and false says that nothing was scrolled.
    EXPECT_FALSE(m.ensureVisible(4));
    EXPECT_TRUE(m.ensureVisible(1));
    EXPECT_EQ(m.topRow(), 1);
    // Rectangles are relative to the view: row 2 is one row below top row 1.
    EXPECT_EQ(m.rowRect(2).top, 112);
    // The target of -4 is held at 0. The result is still true, since the top row did change.
    EXPECT_TRUE(m.scrollBy(-5));
    EXPECT_EQ(m.topRow(), 0);
    m.scrollTo(99);
    EXPECT_EQ(m.topRow(), 8);
    EXPECT_EQ(m.hitTest({10, 250}), (ListHit {-1, true})); // below the last row

    // Deleting rows pulls the scroll back.
    for (int i = 0; i < 8; ++i)
        m.deleteRow(0);
    // The two rows left fit into the view, so a top row above 0 would only leave empty space.
    EXPECT_EQ(m.topRow(), 0);
}

TEST(ListModel, ItemsKeepTextImageParameterAndColumnTexts)
{
    ListModel m;
    m.insertColumn(0, u"Name", 100);
    m.insertColumn(1, u"Size", 50);
    EXPECT_EQ(m.insertItem(0, u"b", 4), 0);
    // Goes in front of "b", which becomes row 1, the row the following calls use.
    EXPECT_EQ(m.insertItem(0, u"a", 12), 0);
    EXPECT_TRUE(m.setParam(1, 77));
    EXPECT_TRUE(m.setSubText(1, 1, u"10"));
    EXPECT_FALSE(m.setSubText(1, 2, u"no such column"));
    EXPECT_EQ(m.text(1), u"b");
    EXPECT_EQ(m.image(1), 4);
    EXPECT_EQ(m.param(1), 77);
    // Column 0 is the item's own text.
    EXPECT_EQ(m.subText(1, 0), u"b");
    EXPECT_EQ(m.subText(1, 1), u"10");
    EXPECT_EQ(m.subText(0, 1), u"");
    // Reading a row outside the list gives an empty text or image -1, not an error.
    EXPECT_EQ(m.text(5), u"");
    EXPECT_EQ(m.image(5), -1);
    EXPECT_EQ(m.findText(u"b"), 1);
    // Searching respects case, unlike the order of a list sorted by text.
    EXPECT_EQ(m.findText(u"B"), -1);
    // A column inserted between moves the later columns' texts along.
    m.insertColumn(1, u"Kind", 40);
    EXPECT_EQ(m.subText(1, 1), u"");
    EXPECT_EQ(m.subText(1, 2), u"10");
    EXPECT_EQ(m.columnWidth(), 190);
    // Columns set up anew start without the old columns' texts.
    m.deleteAllColumns();
    EXPECT_EQ(m.columnCount(), 0);
    m.insertColumn(0, u"Name", 100);
    m.insertColumn(1, u"Size", 50);
    m.insertColumn(2, u"Kind", 40);
    EXPECT_EQ(m.subText(1, 0), u"b");
    // "10" stood at index 2 before the columns were deleted. It must not turn up again under the
    // new column there.
    EXPECT_EQ(m.subText(1, 2), u"");
}

TEST(ListModel, SortedListInsertsByTextWithoutCaseAfterEqualTexts)
{
    ListModel m;
    m.setSortedByText(true);
    // The index 0 passed in is overruled by the text order. "BETA" goes behind the equal "beta"
    // and "alpha" behind "Alpha".
    for (const char16_t* text : {u"beta", u"Alpha", u"gamma", u"BETA", u"alpha"})
        m.insertItem(0, text);
    std::vector<std::u16string> texts;
    for (int i = 0; i < m.rowCount(); ++i)
        texts.push_back(m.text(i));
    EXPECT_EQ(texts, (std::vector<std::u16string> {u"Alpha", u"alpha", u"beta", u"BETA", u"gamma"}));
}

TEST(ListModel, SingleSelectionAndTheSelectionMark)
{
    // The mark follows the last row clicked, even when that click clears its selection. A click on
    // no row leaves it alone.
    const struct {
        const char* name;
        std::vector<std::array<int, 3>> clicks; // row, control, shift
        std::vector<int> selected;
        int mark;
    } cases[] = {
        {"plain", {{1, 0, 0}, {3, 0, 0}}, {3}, 3},
        {"shift is a plain press", {{1, 0, 0}, {3, 0, 1}}, {3}, 3},
        {"control toggles the item alone", {{1, 0, 0}, {3, 1, 0}}, {3}, 3},
        {"control on the selected item clears it", {{1, 0, 0}, {1, 1, 0}}, {}, 1},
        {"no item clears the selection, the mark stays", {{2, 0, 0}, {-1, 0, 0}}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListModel m = ModelOf(5);
        m.setSingleSelection(true);
        for (const auto& k : c.clicks)
            m.click(k[0], k[1], k[2]);
        EXPECT_EQ(m.selectedRows(), c.selected);
        EXPECT_EQ(m.selectionMark(), c.mark);
    }
    ListModel m = ModelOf(3);
    m.setSelected(0, true);
    m.setSelected(2, true);
    m.setSingleSelection(true);
    // Switching to single selection with two rows selected keeps the first of them.
    EXPECT_EQ(m.selectedRows(), (std::vector<int> {0}));
    // In this mode selecting a row takes the selection away from the one that had it.
    m.setSelected(1, true);
    EXPECT_EQ(m.selectedRows(), (std::vector<int> {1}));
    EXPECT_EQ(m.firstSelected(), 1);
}

TEST(ListModel, SortByRowsComparesTheItemsAsTheyStoodAndMovesAllTheyHold)
{
    int freed = 0;
    ListModel m;
    // The rows are a, b, c and d with keys 2, 0, 1 and 0. Sorted, they read b, d, c, a.
    const int keys[] = {2, 0, 1, 0};
    for (int k : keys) {
        const int row = m.insertItem(m.rowCount(), std::u16string(1, char16_t(u'a' + m.rowCount())), k,
            std::make_unique<Item>(k, &freed));
        // Image, parameter and data all carry the same key, so a part left behind by the sort
        // shows up as a mismatch below.
        m.setParam(row, k);
    }
    m.setFocusRow(0);
    m.setSelectionMark(3);
    // The arguments are row numbers from before the sort, which is why keys can be indexed with
    // them throughout.
    m.sortRows([&](int a, int b) { return keys[a] - keys[b]; });
    std::u16string order;
    for (int i = 0; i < m.rowCount(); ++i) {
        order += m.text(i);
        EXPECT_EQ(m.param(i), m.image(i));
        EXPECT_EQ(ValueAt(m, i), m.image(i));
    }
    EXPECT_EQ(order, u"bdca"); // equal keys keep their order
    // Focus was on a, now row 3, and the mark was on d, now row 1.
    EXPECT_EQ(m.focusRow(), 3);
    EXPECT_EQ(m.selectionMark(), 1);
    // The data is moved with its row and not destroyed by the sort.
    EXPECT_EQ(freed, 0);
}

TEST(ListModel, GroupViewPutsItemsUnderTheirHeaders)
{
    ListModel m;
    m.setRowHeight(20);
    m.setHeaderHeight(30);
    m.setColumnWidth(200);
    m.setViewHeight(1000);
    // Groups appear in the order they were added, not by their number, so group 1 comes first.
    m.addGroup(1, u"PC");
    m.addGroup(0, u"Machine");
    // 7 is the number of no group, and its item is treated like one with NO_GROUP.
    const int groups[] = {0, 1, ListModel::NO_GROUP, 0, 7};
    for (int g : groups) {
        const int row = m.insertItem(m.rowCount(), u"x");
        m.setGroup(row, g);
    }
    m.setGroupView(true);
    // PC: header, row 1; Machine: header, rows 0, 3; then rows 2 and 4 (no known group).
    EXPECT_EQ(m.lineCount(), 7);
    // The first header takes 0 to 30 and row 1 takes 30 to 50. The second header takes 50 to 80,
    // so row 0 starts at 80 and the rest follow in steps of 20.
    EXPECT_EQ(m.rowRect(1).top, 30);
    EXPECT_EQ(m.rowRect(0).top, 80);
    EXPECT_EQ(m.rowRect(3).top, 100);
    EXPECT_EQ(m.rowRect(2).top, 120);
    EXPECT_EQ(m.rowRect(4).top, 140);
    EXPECT_EQ(m.hitTest({5, 10}), (ListHit {})); // on a header
    EXPECT_EQ(m.hitTest({5, 85}), (ListHit {0, false}));
    const auto headers = m.visibleHeaders();
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1].group, 0);
    EXPECT_EQ(headers[1].rect.top, 50);
    EXPECT_EQ(m.groupHeader(0), u"Machine");
    EXPECT_EQ(m.visibleRows(), (std::vector<int> {1, 0, 3, 2, 4}));

    // A group without items shows no header; group view off is plain row order.
    m.setGroup(1, 0);
    // Group 1 has lost its only item, which leaves one header and five rows.
    EXPECT_EQ(m.lineCount(), 6);
    m.setGroupView(false);
    EXPECT_EQ(m.lineCount(), 5);
    EXPECT_EQ(m.rowRect(3).top, 60);
    EXPECT_TRUE(m.visibleHeaders().empty());
}

TEST(ListModel, IconViewFillsCellsLeftToRightAndScrollsByLines)
{
    ListModel m = ModelOf(7);
    m.setViewMode(ListViewMode::Icon);
    m.setIconSpacing(40, 50);
    m.setViewWidth(130); // three cells and a part
    m.setViewHeight(120); // two whole lines
    EXPECT_EQ(m.itemsPerLine(), 3);
    // Seven items at three to a line need lines of 3, 3 and 1.
    EXPECT_EQ(m.lineCount(), 3);
    EXPECT_EQ(m.rowRect(4), (RECT {40, 50, 80, 100}));
    EXPECT_EQ(m.hitTest({45, 55}), (ListHit {4, false}));
    EXPECT_EQ(m.hitTest({125, 5}), (ListHit {})); // beside the last cell
    EXPECT_EQ(m.hitTest({45, 105}), (ListHit {})); // the third line holds only row 6
    EXPECT_EQ(m.hitTest({5, 105}), (ListHit {6, false}));
    // Three lines of 50 end at 150, so 151 is below the last item.
    EXPECT_EQ(m.hitTest({5, 151}), (ListHit {-1, true}));
    EXPECT_FALSE(m.scrollHorizontallyTo(30, 100));
    // In icon view the top row counts lines: three lines, of which two fit.
    EXPECT_EQ(m.maxTopRow(), 1);
    EXPECT_TRUE(m.ensureVisible(6));
    EXPECT_EQ(m.topRow(), 1);
    EXPECT_EQ(m.rowRect(6).top, 50);
    // A wider view takes more per line, and the scroll follows the fewer lines.
    m.setViewWidth(300);
    // 300 / 40 gives seven cells to a line, enough for all the items.
    EXPECT_EQ(m.lineCount(), 1);
    EXPECT_EQ(m.topRow(), 0);
}

TEST(ListModel, ColumnAtFollowsTheHorizontalScroll)
{
    ListModel m;
    m.insertColumn(0, u"Name", 100);
    m.insertColumn(1, u"Code", 60);
    EXPECT_EQ(m.columnAt(99), 0);
    EXPECT_EQ(m.columnAt(100), 1);
    EXPECT_EQ(m.columnAt(160), -1);
    EXPECT_TRUE(m.scrollHorizontallyTo(50, 100));
    // The border between the columns is at 100. Scrolled by 50 it shows at 50.
    EXPECT_EQ(m.columnAt(49), 0);
    EXPECT_EQ(m.columnAt(50), 1);
    EXPECT_EQ(m.columnTitle(1), u"Code");
}
