#include "desktop/ListModel.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace platform;

namespace {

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
    EXPECT_EQ(m.insertRow(0, std::make_unique<Item>(0, &freed)), 0);
    m.insertRow(2, std::make_unique<Item>(2, &freed));
    EXPECT_EQ(ValueAt(m, 1), 1);
    EXPECT_TRUE(m.deleteRow(1));
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(m.deleteRow(2));
    EXPECT_EQ(m.data(2), nullptr);
    m.deleteAllRows();
    EXPECT_EQ(freed, 3);
}

TEST(ListModel, ClicksSelectAsTheSystemsListDoes)
{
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
    m.sort([](const ListItemData* a, const ListItemData* b) {
        return static_cast<const Item*>(a)->value - static_cast<const Item*>(b)->value;
    });
    std::vector<int> sorted;
    for (int i = 0; i < m.rowCount(); ++i)
        sorted.push_back(ValueAt(m, i));
    EXPECT_EQ(sorted, (std::vector<int> {1, 1, 2, 3}));
    EXPECT_EQ(m.selectedRows(), (std::vector<int> {1, 3}));
}

TEST(ListModel, HitTestScrollAndEnsureVisible)
{
    ListModel m = ModelOf(10);
    m.setRowHeight(112);
    m.setColumnWidth(200);
    m.setViewHeight(300); // two whole rows and part of a third

    EXPECT_EQ(m.hitTest({10, 0}), (ListHit {0, false}));
    EXPECT_EQ(m.hitTest({10, 299}), (ListHit {2, false}));
    EXPECT_EQ(m.hitTest({200, 10}), (ListHit {})); // right of the column
    EXPECT_EQ(m.hitTest({10, -1}), (ListHit {}));

    EXPECT_EQ(m.maxTopRow(), 8);
    EXPECT_TRUE(m.ensureVisible(5));
    EXPECT_EQ(m.topRow(), 4); // the least scroll that shows row 5 whole
    EXPECT_FALSE(m.ensureVisible(4));
    EXPECT_TRUE(m.ensureVisible(1));
    EXPECT_EQ(m.topRow(), 1);
    EXPECT_EQ(m.rowRect(2).top, 112);
    EXPECT_TRUE(m.scrollBy(-5));
    EXPECT_EQ(m.topRow(), 0);
    m.scrollTo(99);
    EXPECT_EQ(m.topRow(), 8);
    EXPECT_EQ(m.hitTest({10, 250}), (ListHit {-1, true})); // below the last row

    // Deleting rows pulls the scroll back.
    for (int i = 0; i < 8; ++i)
        m.deleteRow(0);
    EXPECT_EQ(m.topRow(), 0);
}
