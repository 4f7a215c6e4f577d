/*
 * Sorts one list of mixed pictures and names, then checks the row order, the parameters and the
 * selection.
 */
#include "lists/SortListCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(SortListCtrl, FoldersFirstThenNamesAndEveryParameterOverwritten)
{
    CSortListCtrl list;
    const struct {
        int image;
        const char16_t* text;
    } items[] = {{4, u"b"}, {4, u"A"}, {12, u"z"}, {20, u"c"}, {22, u"B"}, {3, u"Machine"}};
    for (const auto& item : items) {
        const int row = list.insertItem(list.model().rowCount(), item.text, item.image);
        // 1000 lies outside the six indexes 0 to 5, so a parameter the sort left alone would fail
        // the check below.
        list.setItemParam(row, 1000);
    }
    list.setSelected(1, true);
    list.SortItems();
    std::u16string order;
    for (int i = 0; i < list.model().rowCount(); ++i) {
        order += list.model().text(i) + u" ";
        EXPECT_LT(list.model().param(i), 6) << "the parameter holds an index from the sort";
    }
    EXPECT_EQ(order, u"Machine A b B c z ");
    EXPECT_EQ(list.model().selectedRows(), std::vector<int> {1}) << "the selection moves with its item";
}

} // namespace
