// The "Design List" pane offscreen: the list inside its frame, its colours and the user's
// showing and hiding kept in the frame's setting.

#include "document/DocumentFixtures.h"

#include "desktop/SystemColors.h"
#include "lists/DesignListPane.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are taken apart
// and packed anew.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

TEST(DesignListPane, TheListFillsThePaneInsideAShadowFrame)
{
    document_test::DocumentSetup doc("pane_layout");
    CDesignListPane pane(&doc.frame);
    pane.widget().resize(250, 400);
    pane.widget().show();
    QApplication::processEvents();
    CDesignListCtrl& list = pane.GetList();
    // One pixel of frame on each side: 250 - 2 = 248 and 400 - 2 = 398.
    EXPECT_EQ(list.widget().geometry(), QRect(1, 1, 248, 398));
    // The column follows the client width but never gets narrower than 200.
    EXPECT_EQ(list.model().columnWidth(), std::max(200, list.clientWidth()));
    EXPECT_EQ(list.textColor(), RGB(255, 255, 255));
    EXPECT_EQ(list.backgroundColor(), RGB(0, 0, 0));
    const QImage shot = pane.widget().grab().toImage();
    // Only the colour bits are compared below; the mask drops the alpha byte, which may differ
    // between the picture and the packed colour.
    const QRgb shadow = Rgb(platform::systemColor(platform::SystemColor::Shadow));
    for (const QPoint corner : {QPoint(0, 0), QPoint(249, 0), QPoint(0, 399), QPoint(249, 399)})
        EXPECT_EQ(shot.pixel(corner) & RGB_MASK, shadow & RGB_MASK) << corner.x() << "," << corner.y();

    pane.widget().resize(150, 300); // narrower than a row: the column stays 200 wide
    QApplication::processEvents();
    EXPECT_EQ(list.widget().geometry(), QRect(1, 1, 148, 298));
    EXPECT_EQ(list.model().columnWidth(), 200);
}

TEST(DesignListPane, OnlyTheUsersShowingAndHidingIsKeptInTheSetting)
{
    document_test::DocumentSetup doc("pane_user");
    CDesignListPane pane(&doc.frame);
    pane.widget().show();
    // From here on, showing and hiding counts as the user's and is written to the setting.
    pane.SetUserChange(true);
    pane.widget().hide();
    EXPECT_FALSE(doc.frame.designListSetting);
    pane.widget().show();
    EXPECT_TRUE(doc.frame.designListSetting);
    pane.SetUserChange(false);
    // With the flag off the pane still hides, but the setting keeps the true from the showing
    // before.
    pane.widget().hide();
    EXPECT_TRUE(doc.frame.designListSetting);
}
