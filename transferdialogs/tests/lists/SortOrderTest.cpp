/*
 * Checks the comparison that orders list items, first by sorting whole sets with it, then by the
 * sign it gives for single pairs.
 */
#include "lists/SortOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Only a negative result counts as less, and items comparing equal keep their given order.
std::vector<std::u16string> Sorted(std::vector<tagSortSnapshot> items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return CompareSortSnapshots(a, b) < 0; });
    std::vector<std::u16string> texts;
    for (const auto& item : items)
        texts.push_back(item.text);
    return texts;
}

TEST(SortOrder, IconsFirstByImageThenFilesByUpperCasedName)
{
    EXPECT_EQ(Sorted({{u"b", 4}, {u"A", 4}, {u"z", 12}, {u"c", 20}, {u"B", 22}}),
              (std::vector<std::u16string>{u"A", u"b", u"B", u"c", u"z"}));
    // Image 11 still sorts by image and 12 by name: ab comes before a.svd although '.' is a lower
    // code unit than 'B'.
    EXPECT_EQ(Sorted({{u"folder", 4}, {u"drive", 2}, {u"a.svd", 12}, {u"_x", 30}, {u"ab", 11}}),
              (std::vector<std::u16string>{u"drive", u"folder", u"ab", u"a.svd", u"_x"}))
        << "'_' sorts after the upper-cased letters";
}

TEST(SortOrder, NamesCompareAsUpperCasedCodeUnits)
{
    const struct {
        const char16_t* a;
        const char16_t* b;
        int sign;
    } cases[] = {
        {u"abc", u"ABC", 0}, {u"ab", u"abc", -1}, {u"b", u"A", 1}, {u"a_", u"aB", 1}, {u"", u"a", -1},
    };
    for (const auto& c : cases) {
        // The images differ but both sort by name, so they must not affect the result; only its
        // sign is compared.
        const int r = CompareSortSnapshots({c.a, 20}, {c.b, 30});
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << testing::PrintToString(std::u16string(c.a));
    }
    EXPECT_EQ(CompareSortSnapshots({std::u16string(259, u'a') + u"x", 20}, {std::u16string(259, u'a') + u"y", 20}), 0)
        << "only the snapshot's 259 units are compared";
}

} // namespace
