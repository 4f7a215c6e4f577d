/*
 * Drives a ribbon model by command id, first alone and then with a widget bar attached, and checks
 * a status bar model at the end. TestRibbon builds the same small ribbon for each ribbon test, and
 * its handler records the commands that run, so a test can compare the recorded ids with the state
 * of the model. With the bar attached, changes flow both ways: the model updates tabs and buttons,
 * and input on screen updates the model and runs commands.
 */
#include "desktop/Ribbon.h"
#include "desktop/RibbonBar.h"
#include "desktop/StatusBar.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::CommandState;
using platform::Ribbon;
using platform::RibbonKind;

constexpr UINT BUTTON = 100;
constexpr UINT BOX = 101;
constexpr UINT GALLERY = 102;
constexpr UINT COMBO = 103;
// Belongs to the menu of BUTTON rather than to a panel, yet is clicked and disabled by id like an
// element.
constexpr UINT MENU_ITEM = 104;
constexpr UINT CONTEXT = 900;

// Two plain categories and a context one, each with a panel.
struct TestRibbon {
    // Keeps pointers to elements while more are added, so the ribbon must not move its elements as
    // it grows.
    TestRibbon()
    {
        auto& home = ribbon.addCategory(u"Home");
        auto& panel = ribbon.addPanel(home, u"Panel");
        button = &ribbon.addElement(panel, RibbonKind::LargeButton, BUTTON, u"Button");
        button->menu().push_back({MENU_ITEM, u"Item", {}, {}});
        box = &ribbon.addElement(panel, RibbonKind::EditBox, BOX, u"Box");
        box->setSpinRange(80, 120);
        box->setEditText(u"119");
        gallery = &ribbon.addElement(panel, RibbonKind::Gallery, GALLERY, u"Gallery");
        QImage strip(30, 10, QImage::Format_RGB32);
        strip.fill(Qt::white);
        // The strip is 30 by 10 pixels, cut into three pictures 10 pixels wide.
        gallery->addGroup({u"Group", strip, 10, 3});
        combo = &ribbon.addElement(panel, RibbonKind::ComboBox, COMBO, u"Combo");
        combo->addItem(u"S");
        combo->addItem(u"M");
        auto& edit = ribbon.addCategory(u"Edit");
        ribbon.addPanel(edit, u"Edit panel");
        auto& context = ribbon.addCategory(u"Context", CONTEXT, u"Tools");
        ribbon.addPanel(context, u"Context panel");
        // The handler captures this, so a TestRibbon must stay where it was built; a copy would
        // still record into the first one.
        ribbon.setCommandHandler([this](UINT id) { commands.push_back(id); });
    }
    Ribbon ribbon;
    platform::RibbonElement* button;
    platform::RibbonElement* box;
    platform::RibbonElement* gallery;
    platform::RibbonElement* combo;
    std::vector<UINT> commands;
};

TEST(Ribbon, ContextCategoriesStartHiddenAndTakeTheActivationWhenNoneIsActive)
{
    TestRibbon t;
    EXPECT_EQ(t.ribbon.activeCategory(), 0);
    EXPECT_FALSE(t.ribbon.category(2)->visible);
    EXPECT_FALSE(t.ribbon.setActiveCategory(2)) << "a hidden category cannot be active";

    t.ribbon.showContextCategory(CONTEXT, true);
    EXPECT_TRUE(t.ribbon.category(2)->visible);
    EXPECT_EQ(t.ribbon.activeCategory(), 0) << "another category is active";

    t.ribbon.showCategory(0, false);
    EXPECT_EQ(t.ribbon.activeCategory(), 1) << "hiding the active one activates the first shown";
    t.ribbon.showCategory(1, false);
    // All three categories are now hidden, which leaves none active. Showing the context one then
    // activates it, unlike above, where category 0 was active and kept its place.
    t.ribbon.showContextCategory(CONTEXT, false);
    EXPECT_EQ(t.ribbon.activeCategory(), -1);
    t.ribbon.showContextCategory(CONTEXT, true);
    EXPECT_EQ(t.ribbon.activeCategory(), 2);
}

TEST(Ribbon, PrintPreviewShowsOnlyItsCategoryAndRestoresTheOthers)
{
    TestRibbon t;
    // The preview category is kept apart from the numbered ones: the loop below finds each of
    // those hidden while the preview's button can still be clicked.
    t.ribbon.previewCategory().name = u"Preview";
    t.ribbon.addElement(t.ribbon.addPanel(t.ribbon.previewCategory(), u"Preview"), RibbonKind::LargeButton,
        Ribbon::PREVIEW_CLOSE_ID, u"Close");
    t.ribbon.showContextCategory(CONTEXT, true);
    // Activates category 1 rather than the default 0, so that restoring the earlier choice can be
    // told from a reset to the first.
    ASSERT_TRUE(t.ribbon.setActiveCategory(1));

    t.ribbon.setPrintPreview(true);
    EXPECT_TRUE(t.ribbon.isPrintPreview());
    for (int i = 0; i < t.ribbon.categoryCount(); ++i)
        EXPECT_FALSE(t.ribbon.category(i)->visible);
    EXPECT_TRUE(t.ribbon.click(Ribbon::PREVIEW_CLOSE_ID));

    t.ribbon.setPrintPreview(false);
    EXPECT_FALSE(t.ribbon.isPrintPreview());
    EXPECT_TRUE(t.ribbon.category(0)->visible);
    EXPECT_TRUE(t.ribbon.category(1)->visible);
    EXPECT_TRUE(t.ribbon.category(2)->visible);
    EXPECT_EQ(t.ribbon.activeCategory(), 1);
    EXPECT_EQ(t.commands, (std::vector<UINT> {Ribbon::PREVIEW_CLOSE_ID}));
}

TEST(Ribbon, ElementsRunTheirCommandsOnlyWhileEnabled)
{
    TestRibbon t;
    EXPECT_TRUE(t.ribbon.click(BUTTON));
    EXPECT_TRUE(t.ribbon.click(MENU_ITEM));
    EXPECT_FALSE(t.ribbon.click(555)) << "no element has the id";
    // The first flag enables the command. The result says whether the state changed, so repeating
    // the same state returns false.
    EXPECT_TRUE(t.ribbon.setCommandState(BUTTON, {false, false, false}));
    EXPECT_FALSE(t.ribbon.setCommandState(BUTTON, {false, false, false})) << "nothing changed";
    EXPECT_FALSE(t.ribbon.click(BUTTON));
    t.ribbon.setCommandState(MENU_ITEM, {false, false, false});
    EXPECT_FALSE(t.ribbon.click(MENU_ITEM));
    EXPECT_EQ(t.commands, (std::vector<UINT> {BUTTON, MENU_ITEM}));

    const auto ids = t.ribbon.commandIds();
    for (UINT id : {BUTTON, BOX, GALLERY, COMBO, MENU_ITEM})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

TEST(Ribbon, EditBoxesSpinInsideTheirRangeAndRunTheirCommand)
{
    TestRibbon t;
    // The step is applied before the limits: "200" with -1 becomes 199 and then 120, not 119.
    // Empty text and "abc" have no number to step from and give the lower limit in either
    // direction.
    const struct {
        const char16_t* text;
        int step;
        const char16_t* after;
    } cases[] = {
        {u"119", 1, u"120"}, {u"120", 1, u"120"}, {u"80", -1, u"80"}, {u"", 1, u"80"}, {u"abc", -1, u"80"}, {u"200", -1, u"120"},
    };
    for (const auto& c : cases) {
        // Narrows each char16_t to a char for the trace, which suits these texts because they are
        // plain ASCII.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        t.box->setEditText(c.text);
        EXPECT_TRUE(t.ribbon.spin(BOX, c.step));
        EXPECT_EQ(t.box->editText(), c.after);
    }
    EXPECT_TRUE(t.ribbon.enterText(BOX, u"95"));
    EXPECT_EQ(t.box->editText(), u"95");
    // Each spin runs the command, even one that leaves the text at its limit: six cases and one
    // entered text make seven.
    EXPECT_EQ(t.commands.size(), std::size(cases) + 1);
}

TEST(Ribbon, GalleriesAndCombosChooseWhatTheyHold)
{
    TestRibbon t;
    EXPECT_EQ(t.gallery->itemCount(), 3);
    EXPECT_EQ(t.gallery->itemPicture(2).size(), QSize(10, 10));
    // The indices run from 0 to 2, so 3 is just past the end.
    EXPECT_TRUE(t.gallery->itemPicture(3).isNull());
    t.gallery->setItemToolTip(1, u"One");
    EXPECT_EQ(t.gallery->itemToolTip(1), u"One");
    EXPECT_EQ(t.gallery->itemToolTip(7), u"");
    t.gallery->selectGalleryItem(2);
    EXPECT_EQ(t.gallery->selectedItem(), 2);
    // Clears the earlier choice of 2 instead of keeping it.
    t.gallery->selectGalleryItem(3);
    EXPECT_EQ(t.gallery->selectedItem(), -1) << "a missing item selects none";
    EXPECT_FALSE(t.ribbon.clickGalleryItem(GALLERY, 5));
    EXPECT_TRUE(t.ribbon.clickGalleryItem(GALLERY, 1));
    EXPECT_EQ(t.gallery->selectedItem(), 1);
    t.gallery->clearGallery();
    EXPECT_EQ(t.gallery->itemCount(), 0);
    EXPECT_EQ(t.gallery->selectedItem(), -1);

    EXPECT_EQ(t.combo->comboText(), u"");
    EXPECT_FALSE(t.ribbon.chooseComboItem(COMBO, u"XL"));
    EXPECT_TRUE(t.ribbon.chooseComboItem(COMBO, u"M"));
    EXPECT_EQ(t.combo->comboText(), u"M");
    // Selecting through the element itself runs no command, and neither do the refused choices.
    // What remains is one accepted click and one accepted combo item.
    EXPECT_EQ(t.commands, (std::vector<UINT> {GALLERY, COMBO}));
}

TEST(RibbonBar, ShowsTheShownCategoriesAndFollowsTheModel)
{
    TestRibbon t;
    platform::RibbonBar bar(t.ribbon);
    auto* tabs = bar.findChild<QTabBar*>("RibbonTabs");
    ASSERT_NE(tabs, nullptr);
    // Three categories exist, but the context one is hidden and gets no tab.
    EXPECT_EQ(tabs->count(), 2);
    t.ribbon.showContextCategory(CONTEXT, true);
    EXPECT_EQ(tabs->count(), 3);
    // Tab and category indices agree here because all three categories are shown.
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.ribbon.activeCategory(), 1) << "a tab chosen on screen activates its category";
    EXPECT_EQ(tabs->currentIndex(), 1);

    // What the user types in an edit box stays while the model's states change.
    t.ribbon.setActiveCategory(0);
    auto* edit = bar.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "119");
    edit->setText("9");
    // QLineEdit::setText clears the modified flag, so it is set by hand to make the text count as
    // typed by the user.
    edit->setModified(true);
    t.ribbon.setCommandState(BUTTON, {false, false, false});
    EXPECT_EQ(edit->text(), "9");
    emit edit->returnPressed();
    // Typed text is taken as it stands: 9 lies below the spin range of 80 to 120 and is not raised
    // to 80.
    EXPECT_EQ(t.box->editText(), u"9");
    EXPECT_EQ(t.commands.back(), BOX);
}

TEST(RibbonBar, ButtonsShowTickedAndChosenStatesPressed)
{
    TestRibbon t;
    platform::RibbonBar bar(t.ribbon);
    QToolButton* button = nullptr;
    // Keeps the last button whose text matches; the others leave the pointer as it was.
    for (auto* candidate : bar.findChildren<QToolButton*>())
        button = candidate->text() == "Button" ? candidate : button;
    ASSERT_NE(button, nullptr);
    // Either of the last two flags alone is enough to show the button pressed.
    const struct {
        CommandState state;
        bool pressed;
    } cases[] = {
        {{true, true, false}, true},
        {{true, false, true}, true},
        {{true, false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        t.ribbon.setCommandState(BUTTON, c.state);
        EXPECT_EQ(button->isChecked(), c.pressed);
    }
}

TEST(StatusBar, ElementsByIdWithTextsAndVisibility)
{
    platform::StatusBar bar;
    int repaints = 0;
    // Counts the change notices, which stand in for repaints.
    bar.setChangeListener([&] { ++repaints; });
    bar.setRedraw(false);
    bar.addText(220, u"Hoop size");
    bar.addSeparator();
    bar.addProgress(144, 0, 10, true);
    bar.setText(220, u"Hoop TY3");
    bar.setText(999, u"nowhere");
    EXPECT_EQ(repaints, 0) << "redraw is off";
    // The changes made while redraw was off are reported together, as one notice.
    bar.setRedraw(true);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(bar.text(220), u"Hoop TY3");
    EXPECT_EQ(bar.find(999), nullptr);
    EXPECT_EQ(bar.find(0), nullptr) << "separators have no id";
    bar.setPosition(144, 4);
    EXPECT_EQ(bar.find(144)->position, 4);
    bar.setElementVisible(220, false);
    EXPECT_FALSE(bar.find(220)->visible);
    EXPECT_EQ(bar.freeWidth(300), 300) << "without a widget nothing is measured";
    bar.remove(144);
    EXPECT_EQ(bar.find(144), nullptr);
    EXPECT_NE(bar.find(220), nullptr);
    bar.remove(999);
    // Three elements were added and 144 was removed, so the text and the separator are left.
    EXPECT_EQ(bar.elements().size(), 2u) << "an unknown id removes nothing";
    bar.removeAll();
    EXPECT_TRUE(bar.elements().empty());
}

} // namespace
