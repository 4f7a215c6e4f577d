/*
 * Checks a group of exclusive buttons through one index, which counts the buttons in the order
 * they were added and is -1 while none is checked. Clicks are reported to onChecked;
 * setCheckedIndex changes the choice silently.
 */
#include "desktop/RadioGroup.h"

#include <QAbstractButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

TEST(RadioGroup, ReadsAsTheIndexOfTheCheckedButtonOrMinusOne)
{
    QWidget parent;
    RadioGroup group(parent);
    group.add(1052, QStringLiteral("ABC"));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QAbstractButton& spaced = group.addPicture(1048, picture);
    EXPECT_EQ(spaced.objectName(), QStringLiteral("1048"));
    EXPECT_TRUE(spaced.isCheckable());
    EXPECT_EQ(group.checkedIndex(), -1);
    std::vector<int> checked;
    group.onChecked = [&checked](int index) { checked.push_back(index); };
    spaced.click();
    EXPECT_EQ(group.checkedIndex(), 1);
    group.button(0).click();
    EXPECT_EQ(group.checkedIndex(), 0);
    EXPECT_EQ(checked, (std::vector<int> {1, 0}));
    group.setCheckedIndex(1);
    EXPECT_EQ(group.checkedIndex(), 1);
    // One below and one above the valid 0 to 1. Index 1 is set first each time so that there is a
    // choice to clear.
    for (const int none : {-1, 2}) {
        group.setCheckedIndex(1);
        group.setCheckedIndex(none);
        EXPECT_EQ(group.checkedIndex(), -1);
    }
    EXPECT_EQ(checked.size(), 2u); // code does not report
}
