/*
 * Checks the ribbon at two stages: as its constructor leaves it, and as InitRibbon and select mode
 * change it afterwards. The tests build a RibbonSetup first, because the ribbon reads its hoops
 * and captions through the application the setup prepares. Construction alone gives the
 * categories, panels, menus and first texts. InitRibbon then fills the galleries, empties the
 * resize and rotate boxes and hides Select, so tests of galleries or of select mode call it before
 * they look. VisibleNames and ToolTips turn ribbon state into plain vectors that can be compared
 * in one step.
 */
#include "frame/CustomRibbonBar.h"

#include "AppCommands.h"
#include "application/HemlarkApp.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "libraries/LibraryFolder.h"
#include "resources/StringIds.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"

#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the strings are in place before the settings and the
// application exist, and go away only after both are destroyed. Moving strings further down would
// change that.
struct RibbonSetup {
    explicit RibbonSetup(const char* name, DWORD machineType = 5)
        : settings(testing_support::freshFolder(name) / "settings.txt")
        , app(settings)
    {
        // The machine type has to be stored before LoadMachineSettings runs, since the hoops the
        // application offers depend on it: type 5 gives seven and type 10 gives eight.
        settings.createKey(TAVELNOR_KEY);
        settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, machineType);
        app.LoadMachineSettings();
    }
    platform::StringsScope strings {TavelnorStrings()};
    platform::Settings settings;
    CHemlarkApp app;
};

// Keeps the ribbon's own order and skips hidden categories, so one comparison checks both which
// categories show and in what order.
std::vector<std::u16string> VisibleNames(const platform::Ribbon& ribbon)
{
    std::vector<std::u16string> names;
    for (int i = 0; i < ribbon.categoryCount(); ++i) {
        if (ribbon.category(i)->visible)
            names.push_back(ribbon.category(i)->name);
    }
    return names;
}

// The position in the result is the gallery's item index, so tips[0] belongs to item 0.
std::vector<std::u16string> ToolTips(const platform::RibbonElement& gallery)
{
    std::vector<std::u16string> tips;
    for (int i = 0; i < gallery.itemCount(); ++i)
        tips.push_back(gallery.itemToolTip(i));
    return tips;
}

TEST(CustomRibbonBar, LaysOutTheCategoriesPanelsAndElementsOfItsTable)
{
    RibbonSetup s("RibbonLayout");
    CCustomRibbonBar ribbon(s.app);
    // An assertion that ends the test, because the code below reads categories by index up to 4.
    ASSERT_EQ(ribbon.categoryCount(), 5);
    const char16_t* names[] = {u"Home", u"Select", u"Edit", u"View", u"Style"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ribbon.category(i)->name, names[i]);
    EXPECT_EQ(ribbon.category(4)->contextId, ID_MONOGRAM_TOOLS);
    EXPECT_EQ(ribbon.category(4)->contextName, u"Monogram Tools");
    EXPECT_FALSE(ribbon.category(4)->visible) << "a context category starts hidden";

    const platform::RibbonCategory& home = *ribbon.category(0);
    ASSERT_EQ(home.panels.size(), 3u);
    EXPECT_EQ(home.panels[0].title, u"Select Hoop");
    EXPECT_EQ(home.panels[1].elements.size(), 4u);
    EXPECT_EQ(home.panels[2].elements[1]->id(), ID_FILE_MANAGER);

    // One row for each kind of element under test, with a second check box. Lookup is by command
    // id over the whole ribbon, so the category an element sits in does not matter here.
    const struct {
        UINT id;
        platform::RibbonKind kind;
        const char16_t* text;
    } elements[] = {
        {ID_HOOP_SELECT, platform::RibbonKind::Gallery, u"Select Hoop"},
        {ID_SELECT_LARGEIMAGE, platform::RibbonKind::CheckBox, u"Large"},
        {ID_MODIFY_SIZE, platform::RibbonKind::EditBox, u"Resize"},
        {ID_VIEW_DESIGNLIST, platform::RibbonKind::CheckBox, u"Design List"},
        {ID_FONT_SIZE, platform::RibbonKind::ComboBox, u"Size"},
        {ID_DATA_ARRANGE_ORDER, platform::RibbonKind::LargeButton, u"Sewing Order"},
    };
    for (const auto& e : elements) {
        SCOPED_TRACE(e.id);
        const platform::RibbonElement* element = ribbon.find(e.id);
        // Stops here when an id is not found, since the next checks dereference the pointer.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->kind(), e.kind);
        EXPECT_EQ(element->text(), e.text);
    }
    // Edit boxes with their ranges and first texts; the combo box with its items.
    const struct {
        UINT id;
        int minimum;
        int maximum;
        const char16_t* text;
    } boxes[] = {{ID_MODIFY_SIZE, 80, 120, u"100"}, {ID_MODIFY_ROTATE, -360, 720, u"0"}, {ID_SPACE_SIZE, 0, 100, u"9"}};
    // These are the texts before InitRibbon. Resize starts at 100 inside its range of 80 to 120,
    // and the later test expects InitRibbon to empty this box and the rotate box.
    for (const auto& b : boxes) {
        const platform::RibbonElement* box = ribbon.find(b.id);
        EXPECT_EQ(box->minimum(), b.minimum);
        EXPECT_EQ(box->maximum(), b.maximum);
        EXPECT_EQ(box->editText(), b.text);
    }
    EXPECT_EQ(ribbon.find(ID_FONT_SIZE)->items(), (std::vector<std::u16string> {u"S", u"M", u"L"}));
    EXPECT_EQ(ribbon.find(ID_FONT_SIZE)->comboText(), u"M");
    // Buttons with a menu.
    const auto& colors = ribbon.find(ID_DATA_COLOR_CHANGE)->menu();
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].id, ID_DATA_COLOR_CHANGE);
    EXPECT_EQ(colors[1].id, ID_DATA_COLOR_CUSTOM);
    EXPECT_EQ(ribbon.find(ID_VIEW_BACKCOLOR)->menu()[1].id, ID_VIEW_BACKCOLOR_DEF);

    // The application menu, its Print submenu and recent files; the tab row.
    const auto& menu = ribbon.applicationMenu();
    ASSERT_EQ(menu.size(), 8u);
    EXPECT_EQ(menu[4].submenu.size(), 4u);
    EXPECT_EQ(menu[5].id, ID_BUTTON_MODELSELECT);
    EXPECT_EQ(ribbon.recentFilesLabel(), u"Recent files");
    EXPECT_EQ(ribbon.recentFilesWidth(), 300);
    EXPECT_EQ(ribbon.tabMenuTitle(), u"Style");
    ASSERT_EQ(ribbon.tabMenu().size(), 5u);
    EXPECT_EQ(ribbon.tabMenu()[4].id, ID_VIEW_APPLOOK_WINDOWS_7);
    EXPECT_EQ(ribbon.helpCommand(), ID_HELP);
}

TEST(CustomRibbonBar, InitRibbonFillsTheGalleriesEmptiesTheBoxesAndHidesSelect)
{
    // The two machine types differ by one hoop: type 5 offers seven without TY8, type 10 offers
    // eight with it.
    const struct {
        DWORD machineType;
        int hoops;
        bool hasTy8;
    } cases[] = {{5, 7, false}, {10, 8, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType);
        RibbonSetup s("RibbonInit", c.machineType);
        CCustomRibbonBar ribbon(s.app);
        ribbon.InitRibbon();

        // Select is hidden by InitRibbon, while Style is missing because a context category starts
        // hidden.
        EXPECT_EQ(VisibleNames(ribbon), (std::vector<std::u16string> {u"Home", u"Edit", u"View"}));
        // A hidden category keeps its place and can still be found by its tag, which select mode
        // depends on to show it again.
        EXPECT_EQ(ribbon.findCategoryByTag(SELECT_CATEGORY_TAG), ribbon.category(1));
        EXPECT_EQ(ribbon.find(ID_MODIFY_SIZE)->editText(), u"");
        EXPECT_EQ(ribbon.find(ID_MODIFY_ROTATE)->editText(), u"");

        const platform::RibbonElement& hoops = *ribbon.GetHoopGallery();
        ASSERT_EQ(hoops.itemCount(), c.hoops);
        EXPECT_EQ(hoops.itemPicture(0).width(), CCustomRibbonBar::HOOP_ITEM_WIDTH);
        const auto tips = ToolTips(hoops);
        // Gallery rows and the application's hoop table share one order, so a gallery index can be
        // used as a table index.
        EXPECT_EQ(tips[0], s.app.GetHoopCaption(int(s.app.GetHoopTable()[0].hoopCode)));
        EXPECT_EQ(std::find(tips.begin(), tips.end(), u"Hoop TY8 : 200x360mm") != tips.end(), c.hasTy8);
        // Compares just the first eight characters, the length of "Hoop TY3", which leaves the
        // size in the caption out of the check.
        EXPECT_EQ(hoops.itemToolTip(hoops.selectedItem()).substr(0, 8), u"Hoop TY3");

        const platform::RibbonElement& fonts = *ribbon.GetFontGallery();
        // Items 0 to 10 form the first group and 11 to 13 the Cyrillic one, so items 10 and 13
        // below are the last of each group.
        ASSERT_EQ(fonts.itemCount(), 14);
        ASSERT_EQ(fonts.groups().size(), 2u);
        EXPECT_EQ(fonts.groups()[0].name, u"Alphabet");
        EXPECT_EQ(fonts.groups()[1].name, u"Cyrillic alphabet");
        EXPECT_EQ(fonts.itemToolTip(3), u"Bauhaus");
        EXPECT_EQ(fonts.itemToolTip(5), u"Typist");
        EXPECT_EQ(fonts.itemToolTip(10), u"Micro Gothic");
        EXPECT_EQ(fonts.itemToolTip(13), u"шрифт3");
        EXPECT_EQ(fonts.itemPicture(13).width(), CCustomRibbonBar::FONT_ITEM_WIDTH);
        EXPECT_EQ(fonts.selectedItem(), 0);
    }
}

TEST(CustomRibbonBar, TheJapaneseInterfaceHasNoCyrillicFonts)
{
    RibbonSetup s("RibbonJapanese");
    // The folder is set outside the setup object and has to point at the fixture before
    // LoadLanguage runs. The last line of the test puts the default back for later tests.
    SetLibraryFolder(std::filesystem::path(TAVELNOR_FIXTURE_LIBRARIES) / "language");
    s.settings.setNumber(TAVELNOR_KEY, VALUE_LANGUAGE, LANGUAGE_JAPANESE);
    s.app.LoadLanguage();
    ASSERT_TRUE(s.app.IsJapaneseInterface());
    CCustomRibbonBar ribbon(s.app);
    ribbon.InitRibbon();
    // The 14 fonts of the other interface less the three Cyrillic ones leave 11, with indexes 0 to
    // 10. Index 11 below is therefore the first that must be refused.
    EXPECT_EQ(ribbon.GetFontGallery()->itemCount(), 11);
    EXPECT_EQ(ribbon.GetFontGallery()->groups().size(), 1u);
    EXPECT_FALSE(ribbon.clickGalleryItem(ID_FONT_SELECT, 11)) << "a Cyrillic font cannot be chosen";
    s.app.FreeLanguage();
    SetLibraryFolder({});
}

TEST(CustomRibbonBar, SelectHoopChoosesTheRowOfTheCodeOrNone)
{
    RibbonSetup s("RibbonSelectHoop");
    CCustomRibbonBar ribbon(s.app);
    ribbon.SelectHoop(39); // no gallery yet: nothing
    ribbon.InitRibbon();
    const auto& rows = s.app.GetHoopTable();
    // Takes the code from row 4 of the table, so the expected gallery row is 4 whatever the code's
    // value is.
    ribbon.SelectHoop(int(rows[4].hoopCode));
    EXPECT_EQ(ribbon.GetHoopGallery()->selectedItem(), 4);
    ribbon.SelectHoop(45); // a hoop the machine type does not offer
    // An unknown code clears the selection; the earlier choice of row 4 must not stay behind.
    EXPECT_EQ(ribbon.GetHoopGallery()->selectedItem(), -1);
}

TEST(CustomRibbonBar, SelectModeRestoresTheShownCategoriesAndTheActiveOne)
{
    RibbonSetup s("RibbonSelectMode");
    CCustomRibbonBar ribbon(s.app);
    ribbon.InitRibbon();
    // Showing the context category makes the saved state differ from what InitRibbon leaves, so
    // the test can tell a real restore from a reset to the defaults.
    ribbon.showContextCategory(ID_MONOGRAM_TOOLS, true);
    ASSERT_TRUE(ribbon.setActiveCategory(3)); // View
    const auto before = VisibleNames(ribbon);
    ASSERT_EQ(before, (std::vector<std::u16string> {u"Home", u"Edit", u"View", u"Style"}));

    ribbon.SetSelectMode(true);
    EXPECT_EQ(VisibleNames(ribbon), (std::vector<std::u16string> {u"Select"}));
    EXPECT_EQ(ribbon.activeCategory(), 1);
    // Entering again must not take the hidden categories for the shown ones.
    ribbon.SetSelectMode(true);
    ribbon.SetSelectMode(false);
    EXPECT_EQ(VisibleNames(ribbon), before);
    // The active category comes back as well: index 3, View, which was hidden while select mode
    // was on.
    EXPECT_EQ(ribbon.activeCategory(), 3);
    // Leaving again changes nothing.
    ribbon.SetSelectMode(false);
    EXPECT_EQ(VisibleNames(ribbon), before);
    EXPECT_FALSE(ribbon.IsSelectMode());

    // Minimised, select mode shows its category without activating it.
    ribbon.setMinimized(true);
    ribbon.SetSelectMode(true);
    EXPECT_EQ(VisibleNames(ribbon), (std::vector<std::u16string> {u"Select"}));
    ribbon.SetSelectMode(false);
    EXPECT_EQ(VisibleNames(ribbon), before);
}

} // namespace
