/*
 * Checks that the colour dialog starts on the given colour, grows when run, returns the colour set
 * in its pages and fits their height to its own on a size change.
 */
#include "colors/ColoringDialog.h"

#include "desktop/DialogRunner.h"

#include <QColorDialog>

#include <gtest/gtest.h>

TEST(ColoringDialog, GrowsAtOpeningAndGivesThePagesTheHeight)
{
    CColoringDialog dialog(RGB(10, 20, 30));
    const QSize before = dialog.size();
    platform::ScriptedDialogs script;
    QSize opened;
    script.queue(QDialog::Accepted, [&](QDialog& d) {
        // Read while the dialog runs, since the growth comes with opening and not with
        // construction.
        opened = d.size();
        static_cast<CColoringDialog&>(d).Pages()->setCurrentColor(QColor(200, 100, 50));
    });
    EXPECT_EQ(dialog.run(), QDialog::Accepted);
    EXPECT_EQ(opened, before + QSize(CColoringDialog::GROW_WIDTH, CColoringDialog::GROW_HEIGHT));
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));

    const QRect pages = dialog.Pages()->geometry();
    dialog.OnSize(400, 700);
    // Only the bottom edge moves, leaving 50 pixels free below the pages.
    EXPECT_EQ(dialog.Pages()->geometry(), QRect(pages.left(), pages.top(), pages.width(), 700 - pages.top() - 50));
    // Narrower than 300 pixels the pages stay as they are.
    const QRect wide = dialog.Pages()->geometry();
    dialog.OnSize(250, 500);
    EXPECT_EQ(dialog.Pages()->geometry(), wide);
}

TEST(ColoringDialog, StartsOnTheGivenColour)
{
    CColoringDialog dialog(RGB(10, 20, 30));
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
}
