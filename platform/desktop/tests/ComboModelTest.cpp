/*
 * Checks the list model by itself and then the combo box that shows it. Both separate a selection
 * set by code, which is silent, from a choice of the user, which is reported once if it changes
 * the current entry. Indices follow the entries as they are inserted and removed.
 */
#include "desktop/ComboBox.h"
#include "desktop/ComboModel.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(ComboModel, CodeSetsTheSelectionSilentlyTheUserIsHeard)
{
    ComboModel m;
    std::vector<int> changes;
    m.setOnChanged([&](int index) { changes.push_back(index); });
    m.add({u"PC", 1, 0});
    m.add({u"Documents", 2, 1, 42});
    m.add({u"Custom Color", -1, 0, -1});
    EXPECT_TRUE(m.setCurrent(1));
    EXPECT_TRUE(changes.empty());
    // Entry 1 is already current and 7 is past the three entries, so only the choice of 2 is
    // reported.
    m.choose(1); // the same entry again
    m.choose(2);
    m.choose(7);
    EXPECT_EQ(changes, (std::vector<int> {2}));
    EXPECT_EQ(m.data(1), 42);
    EXPECT_EQ(m.data(2), -1);
    EXPECT_EQ(m.find(u"Documents"), 1);
    // An index out of range is refused and also clears the selection, which was 2.
    EXPECT_FALSE(m.setCurrent(5));
    EXPECT_EQ(m.current(), -1);
}

TEST(ComboModel, TheCurrentEntryFollowsInsertAndRemove)
{
    ComboModel m;
    m.add({u"a"});
    m.add({u"b"});
    m.setCurrent(1);
    EXPECT_EQ(m.insert(0, {u"first"}), 0);
    EXPECT_EQ(m.current(), 2);
    // An index past the end appends: the list is now first, a, b, last, with b current at 2.
    EXPECT_EQ(m.insert(99, {u"last"}), 3);
    // Removing an entry before the current one moves the index down with b, from 2 to 1.
    m.remove(0);
    EXPECT_EQ(m.current(), 1);
    // Removing the current entry selects no neighbour; a and last remain.
    m.remove(1);
    EXPECT_EQ(m.current(), -1);
    EXPECT_EQ(m.entry(1)->text, u"last");
    m.clear();
    EXPECT_EQ(m.count(), 0);
}

TEST(ComboBox, ShowsTheEntriesIndentedAndReportsTheUsersChoice)
{
    ComboBox combo;
    std::vector<int> changes;
    combo.setOnChanged([&](int index) { changes.push_back(index); });
    combo.add({u"PC", -1, 0});
    combo.add({u"Desktop", -1, 2});
    combo.setCurrent(0);
    QComboBox& box = combo.box();
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_TRUE(box.itemText(1).endsWith("Desktop"));
    EXPECT_GT(box.itemText(1).size(), QString("Desktop").size());
    EXPECT_EQ(box.itemText(0), "PC");
    // Qt emits activated for a choice by the user, so this stands for a click on the second entry.
    emit box.activated(1);
    EXPECT_EQ(changes, (std::vector<int> {1}));
    EXPECT_EQ(combo.model().current(), 1);
    // The current entry goes: the box must show no selection rather than move to PC, and the
    // listener hears nothing.
    combo.remove(1);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(changes.size(), 1u);
}
