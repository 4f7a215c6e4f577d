/*
 * Builds the program's ribbon from constant tables and switches it between normal and select mode.
 * The constructor makes categories, panels, elements and menus; InitRibbon then fills the hoop and
 * font galleries and marks and hides the Select category. SetSelectMode finds that category by its
 * mark, so InitRibbon has to run before it. The galleries' item numbers are the row numbers of the
 * hoop table and of the font names, which is how captions and selections are matched to pictures.
 */
#include "frame/CustomRibbonBar.h"

#include "AppCommands.h"
#include "application/HemlarkApp.h"
#include "desktop/CommandIds.h"
#include "desktop/PrintCommands.h"
#include "desktop/Strings.h"
#include "frame/GalleryPictures.h"
#include "model/hoop/HoopGeometry.h"
#include "resources/StringIds.h"

namespace {

using platform::RibbonKind;

// One element of the layout, in order: its category and panel (by their titles), kind, command
// and text.
struct tagRibbonEntry {
    // The title's string id also serves as the key by which LoadLayout sees that a new category
    // begins.
    UINT category;
    // Compared in the same way as the category, within the current category.
    UINT panel;
    RibbonKind kind;
    // The labels have no command and carry 0; the other rows can be looked up by this id with
    // find.
    UINT id;
    UINT text;
};

constexpr UINT NO_TEXT = 0;

// The rows of a category, and those of a panel within it, must stand together: LoadLayout compares
// a row with the one before it, so coming back to an earlier title would make a second category or
// panel. The order also gives the category indexes, and InitRibbon relies on Select being index 1.
const tagRibbonEntry RIBBON_LAYOUT[] = {
    {IDS_RIBBON_HOME, IDS_RIBBON_SELECT_HOOP, RibbonKind::Gallery, ID_HOOP_SELECT, IDS_RIBBON_SELECT_HOOP},
    {IDS_RIBBON_HOME, IDS_RIBBON_PLACE, RibbonKind::LargeButton, ID_INSERT_DESIGN, IDS_RIBBON_DESIGN},
    {IDS_RIBBON_HOME, IDS_RIBBON_PLACE, RibbonKind::LargeButton, ID_INSERT_MONOGRAM, IDS_RIBBON_MONOGRAM},
    {IDS_RIBBON_HOME, IDS_RIBBON_PLACE, RibbonKind::LargeButton, ID_INSERT_TWO_LETTERS, IDS_RIBBON_TWO_LETTERS},
    {IDS_RIBBON_HOME, IDS_RIBBON_PLACE, RibbonKind::LargeButton, ID_INSERT_THREE_LETTERS, IDS_RIBBON_THREE_LETTERS},
    {IDS_RIBBON_HOME, IDS_RIBBON_DATA_MANAGER, RibbonKind::LargeButton, ID_WRITE_DESIGN, IDS_RIBBON_WRITE_DESIGN},
    {IDS_RIBBON_HOME, IDS_RIBBON_DATA_MANAGER, RibbonKind::LargeButton, ID_FILE_MANAGER, IDS_RIBBON_FILE_MANAGER},

    {IDS_RIBBON_SELECT, IDS_RIBBON_SHOW_TYPE, RibbonKind::LargeButton, ID_SELECT_PAGE_HOOP, IDS_RIBBON_HOOPS},
    {IDS_RIBBON_SELECT, IDS_RIBBON_SHOW_TYPE, RibbonKind::SmallButton, ID_SELECT_PAGE_NEXT, IDS_RIBBON_NEXT},
    {IDS_RIBBON_SELECT, IDS_RIBBON_SHOW_TYPE, RibbonKind::SmallButton, ID_SELECT_PAGE_PREV, IDS_RIBBON_PREVIOUS},
    {IDS_RIBBON_SELECT, IDS_RIBBON_SHOW_TYPE, RibbonKind::CheckBox, ID_SELECT_LARGEIMAGE, IDS_RIBBON_LARGE},
    {IDS_RIBBON_SELECT, IDS_RIBBON_SHOW_TYPE, RibbonKind::CheckBox, ID_SELECT_KINDICON, IDS_RIBBON_INFORMATION},
    {IDS_RIBBON_SELECT, IDS_RIBBON_FOLDER, RibbonKind::LargeButton, ID_SELECT_FOLDER_UP, IDS_RIBBON_UP},
    {IDS_RIBBON_SELECT, IDS_RIBBON_FOLDER, RibbonKind::LargeButton, ID_SELECT_CLOSE, IDS_RIBBON_EXIT_SELECT},

    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::LargeButton, ID_DATA_COPY, IDS_RIBBON_COPY_PASTE},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::SmallButton, ID_DATA_DELETE, IDS_RIBBON_DELETE},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::SmallButton, ID_DATA_DELETE_ALL, IDS_RIBBON_DELETE_ALL},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::SmallButton, ID_DATA_UNDO, IDS_RIBBON_UNDO},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::SmallButton, ID_DATA_REDO, IDS_RIBBON_REDO},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::SmallButton, ID_MODIFY_FLIPH, IDS_RIBBON_VERTICAL_MIRROR},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::SmallButton, ID_MODIFY_FLIPV, IDS_RIBBON_HORIZONTAL_MIRROR},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::EditBox, ID_MODIFY_SIZE, IDS_RIBBON_RESIZE},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::EditBox, ID_MODIFY_ROTATE, IDS_RIBBON_ROTATE},
    {IDS_RIBBON_EDIT, IDS_RIBBON_EDIT, RibbonKind::LargeButton, ID_DATA_COLOR_CHANGE, IDS_RIBBON_COLORS},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE_TEXT, RibbonKind::Label, 0, IDS_RIBBON_ARC},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE_TEXT, RibbonKind::SmallButton, ID_MODIFY_ARC_PLUS, IDS_RIBBON_UPPER},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE_TEXT, RibbonKind::SmallButton, ID_MODIFY_ARC_MINUS, IDS_RIBBON_LOWER},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE_TEXT, RibbonKind::Label, 0, IDS_RIBBON_SPACING},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE_TEXT, RibbonKind::SmallButton, ID_MODIFY_SPACE_PLUS, IDS_RIBBON_LOOSE},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE_TEXT, RibbonKind::SmallButton, ID_MODIFY_SPACE_MINUS, IDS_RIBBON_TIGHT},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE, RibbonKind::LargeButton, ID_DATA_ARRANGE_CENTER, IDS_RIBBON_CENTER},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE, RibbonKind::LargeButton, ID_DATA_ARRANGE_CORNER, IDS_RIBBON_CORNER},
    {IDS_RIBBON_EDIT, IDS_RIBBON_ARRANGE, RibbonKind::LargeButton, ID_DATA_ARRANGE_ORDER, IDS_RIBBON_SEWING_ORDER},

    {IDS_RIBBON_VIEW, IDS_RIBBON_ZOOM, RibbonKind::LargeButton, ID_ZOOM_IN, IDS_RIBBON_ZOOM_IN},
    {IDS_RIBBON_VIEW, IDS_RIBBON_ZOOM, RibbonKind::LargeButton, ID_ZOOM_OUT, IDS_RIBBON_ZOOM_OUT},
    {IDS_RIBBON_VIEW, IDS_RIBBON_ZOOM, RibbonKind::LargeButton, ID_ZOOM_FIT, IDS_RIBBON_FIT},
    {IDS_RIBBON_VIEW, IDS_RIBBON_SHOW_HIDE, RibbonKind::CheckBox, ID_VIEW_DESIGNLIST, IDS_RIBBON_DESIGN_LIST},
    {IDS_RIBBON_VIEW, IDS_RIBBON_SHOW_HIDE, RibbonKind::CheckBox, ID_VIEW_STATUS_BAR, IDS_RIBBON_STATUS_BAR},
    {IDS_RIBBON_VIEW, IDS_RIBBON_BACKGROUND, RibbonKind::LargeButton, ID_VIEW_BACKCOLOR, IDS_RIBBON_COLOR},
    {IDS_RIBBON_VIEW, IDS_RIBBON_BACKGROUND, RibbonKind::LargeButton, ID_VIEW_BACKIMAGE, IDS_RIBBON_IMAGE},

    {IDS_RIBBON_STYLE, IDS_RIBBON_FONT, RibbonKind::Gallery, ID_FONT_SELECT, IDS_RIBBON_FONT},
    {IDS_RIBBON_STYLE, IDS_RIBBON_FONT, RibbonKind::ComboBox, ID_FONT_SIZE, IDS_RIBBON_SIZE},
    {IDS_RIBBON_STYLE, IDS_RIBBON_LAYOUT, RibbonKind::LargeButton, ID_MONO_LAYOUT, IDS_RIBBON_HORIZONTAL},
    {IDS_RIBBON_STYLE, IDS_RIBBON_LAYOUT, RibbonKind::LargeButton, ID_MONO_LAYOUT2, IDS_RIBBON_VERTICAL},
    {IDS_RIBBON_STYLE, IDS_RIBBON_SPACE, RibbonKind::EditBox, ID_SPACE_SIZE, IDS_RIBBON_SPACE_SIZE},
    {IDS_RIBBON_STYLE, IDS_RIBBON_DESIGN_FONT, RibbonKind::LargeButton, ID_FONT_BORDER, IDS_RIBBON_BORDER},
    {IDS_RIBBON_STYLE, IDS_RIBBON_DESIGN_FONT, RibbonKind::LargeButton, ID_FONT_NORMALSEW, IDS_RIBBON_NORMAL_SEW},
};

// Edit boxes: range and first text.
struct tagEditBoxEntry {
    // Has to be the id of a row in RIBBON_LAYOUT, since LoadLayout uses the element it finds
    // without a test.
    UINT id;
    int minimum;
    int maximum;
    const char16_t* initial;
};

// The first texts of size and rotation last until InitRibbon empties them; the one for spacing
// stays.
const tagEditBoxEntry EDIT_BOXES[] = {
    {ID_MODIFY_SIZE, 80, 120, u"100"},
    {ID_MODIFY_ROTATE, -360, 720, u"0"},
    {ID_SPACE_SIZE, 0, 100, u"9"},
};

// Buttons with a drop-down menu: the button's command, then its items.
struct tagButtonMenuEntry {
    UINT button;
    // In both rows the first item repeats the button's own command, so the menu offers it as well.
    // LoadLayout reads exactly two items.
    UINT items[2];
    UINT texts[2];
};

const tagButtonMenuEntry BUTTON_MENUS[] = {
    {ID_DATA_COLOR_CHANGE, {ID_DATA_COLOR_CHANGE, ID_DATA_COLOR_CUSTOM}, {IDS_RIBBON_COLORS_DIALOG, IDS_RIBBON_CUSTOM_COLOR}},
    {ID_VIEW_BACKCOLOR, {ID_VIEW_BACKCOLOR, ID_VIEW_BACKCOLOR_DEF}, {IDS_RIBBON_COLOR, IDS_RIBBON_DEFAULT}},
};

const char16_t* const FONT_SIZES[] = {u"S", u"M", u"L"};
// Must be one of FONT_SIZES, because LoadLayout selects the entry by its text.
constexpr char16_t INITIAL_FONT_SIZE[] = u"M";

// The font gallery's tool tips, items 0 to 13.
constexpr UINT FONT_NAME_IDS[] = {IDS_FONT_GOTHIC, IDS_FONT_SCRIPT, IDS_FONT_CHELTENHAM, IDS_FONT_BAUHAUS,
    IDS_FONT_GALANT, IDS_FONT_TYPIST, IDS_FONT_BRUSH, IDS_FONT_FIRST_GRADE, IDS_FONT_HOLLOWBLOCK, IDS_FONT_JUPITER,
    IDS_FONT_MICRO_GOTHIC, IDS_FONT_CYRILLIC1, IDS_FONT_CYRILLIC2, IDS_FONT_CYRILLIC3};

struct tagLookEntry {
    UINT id;
    UINT text;
};

// The entries appear in the tab menu in this order.
const tagLookEntry STYLE_MENU[] = {
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, IDS_RIBBON_LOOK_BLUE},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, IDS_RIBBON_LOOK_BLACK},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, IDS_RIBBON_LOOK_SILVER},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, IDS_RIBBON_LOOK_AQUA},
    {ID_VIEW_APPLOOK_WINDOWS_7, IDS_RIBBON_LOOK_WINDOWS_7},
};

constexpr int RECENT_FILES_WIDTH = 300;

std::u16string Text(UINT id)
{
    return platform::loadString(id);
}

platform::RibbonMenuItem Item(UINT id, UINT text)
{
    // The last two members start empty; LoadMenus fills the submenu of the print entry afterwards.
    return platform::RibbonMenuItem {id, Text(text), {}, {}};
}

} // namespace

CCustomRibbonBar::CCustomRibbonBar(const CHemlarkApp& app)
    : m_app(app)
{
    // Just the parts that come from constants are made here. The hoop gallery needs the
    // application's hoop table and waits for InitRibbon.
    LoadLayout();
    LoadMenus();
}

void CCustomRibbonBar::LoadLayout()
{
    platform::RibbonCategory* category = nullptr;
    platform::RibbonPanel* panel = nullptr;
    UINT categoryText = 0;
    UINT panelText = 0;
    for (const tagRibbonEntry& entry : RIBBON_LAYOUT) {
        // The first row or a change of title starts a category. The first four Home rows after the
        // hoop gallery share one panel, so they add elements and nothing else.
        if (!category || entry.category != categoryText) {
            // The Style category is the one context category: it gets the id ID_MONOGRAM_TOOLS and
            // a title of its own, while the others pass 0 and an empty text.
            const bool context = entry.category == IDS_RIBBON_STYLE;
            category = &addCategory(Text(entry.category), context ? ID_MONOGRAM_TOOLS : 0,
                context ? Text(IDS_RIBBON_MONOGRAM_TOOLS) : std::u16string());
            categoryText = entry.category;
            // Forces a new panel for the new category. Without it, a first panel with the same
            // title as the last one would put its elements into the former category.
            panel = nullptr;
        }
        if (!panel || entry.panel != panelText) {
            panel = &addPanel(*category, Text(entry.panel));
            panelText = entry.panel;
        }
        addElement(*panel, entry.kind, entry.id, entry.text == NO_TEXT ? std::u16string() : Text(entry.text));
    }
    for (const tagEditBoxEntry& box : EDIT_BOXES) {
        // The elements are looked up by command, so this has to follow the loop that adds them.
        platform::RibbonElement* element = find(box.id);
        element->setSpinRange(box.minimum, box.maximum);
        element->setEditText(box.initial);
    }
    for (const tagButtonMenuEntry& menu : BUTTON_MENUS) {
        platform::RibbonElement* button = find(menu.button);
        for (int i = 0; i < 2; ++i)
            button->menu().push_back(Item(menu.items[i], menu.texts[i]));
    }
    platform::RibbonElement* sizes = find(ID_FONT_SIZE);
    for (const char16_t* size : FONT_SIZES)
        sizes->addItem(size);
    // Comes after the entries were added, since the text is looked for among them.
    sizes->selectItem(INITIAL_FONT_SIZE);

    // This category exists without addCategory, so its name is set directly and its one panel is
    // added outside the table.
    platform::RibbonCategory& preview = previewCategory();
    preview.name = Text(IDS_RIBBON_PREVIEW);
    platform::RibbonPanel& previewPanel = addPanel(preview, Text(IDS_RIBBON_PREVIEW));
    addElement(previewPanel, RibbonKind::LargeButton, PREVIEW_PRINT_ID, Text(IDS_RIBBON_PREVIEW_PRINT));
    addElement(previewPanel, RibbonKind::LargeButton, PREVIEW_CLOSE_ID, Text(IDS_RIBBON_PREVIEW_CLOSE));
}

void CCustomRibbonBar::LoadMenus()
{
    setApplicationButtonText(Text(IDS_RIBBON_FILE));
    // A reference to the bar's own menu, so the entries below go straight into it in the order
    // shown.
    std::vector<platform::RibbonMenuItem>& menu = applicationMenu();
    menu.push_back(Item(platform::ID_FILE_NEW, IDS_RIBBON_NEW));
    menu.push_back(Item(platform::ID_FILE_OPEN, IDS_RIBBON_OPEN));
    menu.push_back(Item(platform::ID_FILE_SAVE, IDS_RIBBON_SAVE));
    menu.push_back(Item(platform::ID_FILE_SAVE_AS, IDS_RIBBON_SAVE_AS));
    // The entry has no command of its own, hence id 0; it leads to the four print commands in its
    // submenu.
    platform::RibbonMenuItem print = Item(0, IDS_RIBBON_PRINT_MENU);
    print.submenu = {Item(platform::ID_FILE_PRINT, IDS_RIBBON_PRINT), Item(platform::ID_FILE_PRINT_DIRECT, IDS_RIBBON_QUICK_PRINT),
        Item(platform::ID_FILE_PRINT_PREVIEW, IDS_RIBBON_PRINT_PREVIEW), Item(platform::ID_FILE_PRINT_SETUP, IDS_RIBBON_PRINT_SETUP)};
    // The submenu has to be complete by now, as the entry is moved into the menu.
    menu.push_back(std::move(print));
    menu.push_back(Item(ID_BUTTON_MODELSELECT, IDS_RIBBON_SELECT_MODEL));
    menu.push_back(Item(ID_APP_ABOUT, IDS_RIBBON_VERSION));
    menu.push_back(Item(platform::ID_APP_EXIT, IDS_RIBBON_EXIT));
    setRecentFilesLabel(Text(IDS_RIBBON_RECENT_FILES), RECENT_FILES_WIDTH);

    std::vector<platform::RibbonMenuItem> looks;
    for (const tagLookEntry& look : STYLE_MENU)
        looks.push_back(Item(look.id, look.text));
    setTabMenu(Text(IDS_RIBBON_STYLE), std::move(looks));
    setHelpCommand(ID_HELP);
}

void CCustomRibbonBar::InitRibbon()
{
    // Runs before the final recalcLayout, as does the font gallery, so one layout pass takes in
    // both.
    RebuildHoopGallery();
    // An empty box replaces the 100 and 0 set by LoadLayout; the spin ranges remain.
    find(ID_MODIFY_SIZE)->setEditText({});
    find(ID_MODIFY_ROTATE)->setEditText({});
    BuildFontGallery();
    // The categories after the main one: the second of them is the Select category.
    if (platform::RibbonCategory* select = category(1)) {
        // SetSelectMode recognises the category by this tag and not by its index. It stays hidden
        // until select mode is entered.
        select->tag = SELECT_CATEGORY_TAG;
        showCategory(1, false);
    }
    recalcLayout();
}

void CCustomRibbonBar::RebuildHoopGallery()
{
    // Looked up again at each rebuild and kept for SelectHoop, which does nothing as long as it is
    // null.
    m_hoopGallery = find(ID_HOOP_SELECT);
    if (!m_hoopGallery)
        return;
    // Makes the method repeatable: without it a second call would add the hoops a second time.
    m_hoopGallery->clearGallery();
    const std::vector<machine_hoop_info>& rows = m_app.GetHoopTable();
    // One strip holds the pictures of the rows side by side, HOOP_ITEM_WIDTH apart, and the item
    // count is the row count. Item i is therefore row i, which the tool tips below and SelectHoop
    // rely on.
    m_hoopGallery->addGroup({{}, HoopGalleryStrip(rows, HOOP_ITEM_WIDTH, GALLERY_HEIGHT), HOOP_ITEM_WIDTH, int(rows.size())});
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_hoopGallery->setItemToolTip(int(i), m_app.GetHoopCaption(int(rows[i].hoopCode)));
    // A rebuild ends on the default hoop whatever was selected before, so a caller that wants
    // another one has to call SelectHoop afterwards.
    SelectHoop(HOOP_CODE_DEFAULT);
}

void CCustomRibbonBar::SelectHoop(int hoopCode)
{
    if (!m_hoopGallery)
        return;
    const std::vector<machine_hoop_info>& rows = m_app.GetHoopTable();
    // Stays -1 when no row has the code, and that value is then passed to the gallery. If two rows
    // share a code, the first is taken.
    int item = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (int(rows[i].hoopCode) == hoopCode) {
            item = int(i);
            break;
        }
    }
    m_hoopGallery->selectGalleryItem(item);
    refresh();
}

void CCustomRibbonBar::BuildFontGallery()
{
    // The names are loaded again at each call; without the clearing a second call would append
    // them and shift the split between the groups.
    m_fontNames.clear();
    for (UINT id : FONT_NAME_IDS)
        m_fontNames.push_back(Text(id));
    m_fontGallery = find(ID_FONT_SELECT);
    if (!m_fontGallery)
        return;
    m_fontGallery->clearGallery();
    // m_fontNames is cut at ALPHABET_FONTS into the two groups. ALPHABET_FONTS and CYRILLIC_FONTS
    // must therefore add up to the 14 entries of FONT_NAME_IDS, or item counts and pictures would
    // differ.
    const std::vector<std::u16string> alphabet(m_fontNames.begin(), m_fontNames.begin() + ALPHABET_FONTS);
    m_fontGallery->addGroup({Text(IDS_FONT_GROUP_ALPHABET), FontGalleryStrip(alphabet, FONT_ITEM_WIDTH, GALLERY_HEIGHT),
        FONT_ITEM_WIDTH, ALPHABET_FONTS});
    // With the Japanese interface the gallery ends after the alphabet group, though m_fontNames
    // still holds the Cyrillic names.
    if (!m_app.IsJapaneseInterface()) {
        const std::vector<std::u16string> cyrillic(m_fontNames.begin() + ALPHABET_FONTS, m_fontNames.end());
        m_fontGallery->addGroup({Text(IDS_FONT_GROUP_CYRILLIC), FontGalleryStrip(cyrillic, FONT_ITEM_WIDTH, GALLERY_HEIGHT),
            FONT_ITEM_WIDTH, CYRILLIC_FONTS});
    }
    // Item numbers run on from the first group into the second, so the first Cyrillic item has the
    // number ALPHABET_FONTS and matches the index in m_fontNames. Looping to itemCount covers the
    // case with a single group.
    for (int i = 0; i < m_fontGallery->itemCount(); ++i)
        m_fontGallery->setItemToolTip(i, m_fontNames[std::size_t(i)]);
    m_fontGallery->selectGalleryItem(0);
}

void CCustomRibbonBar::SetSelectMode(bool on)
{
    // Entering twice would record the already hidden categories as the ones to restore.
    if (on == m_selectMode)
        return;
    m_selectMode = on;
    // In a minimised or hidden ribbon the categories are exchanged but none is made active, on
    // entering and on leaving alike.
    const bool collapsed = isMinimized() || isHidden();
    if (on) {
        // Has to be read before the loop, which makes the Select category the active one.
        m_savedActive = activeCategory();
        m_hiddenCategories.clear();
        for (int i = 0; i < categoryCount(); ++i) {
            // With Home, Edit and View visible as 0, 2 and 3, the list becomes 0, 2, 3 and Select
            // at 1 is shown alone. On leaving, those three return.
            platform::RibbonCategory* each = category(i);
            if (each->tag == SELECT_CATEGORY_TAG) {
                showCategory(i, true);
                if (!collapsed)
                    setActiveCategory(i);
                // Kept for leaving, where its index is worked out anew. It stays null if no
                // category carries the tag.
                m_selectCategory = each;
            } else if (each->visible) {
                // Just visible categories are noted, so a context category that was hidden on
                // entering is not brought up on leaving. The list holds indexes, so the categories
                // must keep their positions while select mode lasts.
                m_hiddenCategories.push_back(i);
                showCategory(i, false);
            }
        }
    } else {
        // The saved categories come back before one of them is made active again below.
        for (int index : m_hiddenCategories)
            showCategory(index, true);
        m_hiddenCategories.clear();
        if (m_selectCategory)
            showCategory(indexOf(m_selectCategory), false);
        m_selectCategory = nullptr;
        if (!collapsed)
            setActiveCategory(m_savedActive);
        // The saved index belongs to one stay in select mode; the next entry records a new one.
        m_savedActive = -1;
    }
    // One layout pass after the changes serves both directions.
    recalcLayout();
}
