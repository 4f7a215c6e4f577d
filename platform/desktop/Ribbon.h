#pragma once
// The ribbon as a plain model: categories of panels of elements, each element carrying its
// command id; the application button's menu with the recent files; the tab row's menu and help
// button; a quick-access toolbar; context categories and the print-preview state. Tests drive
// it without a window; RibbonBar shows it. Update handlers set the elements' states through
// updateStates, and every click, Enter or spin step reaches the command handler.

#include "desktop/CommandTarget.h"
#include "desktop/RecentFileList.h"
#include "system/types.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class RibbonKind { LargeButton, SmallButton, CheckBox, Label, EditBox, ComboBox, Gallery };

struct RibbonMenuItem {
    UINT id = 0;
    std::u16string text;
    std::vector<RibbonMenuItem> submenu;
    CommandState state;
};

// A captioned group of a gallery: its items cut side by side from one picture strip.
struct RibbonGalleryGroup {
    std::u16string name;
    QImage strip;
    int itemWidth = 0;
    int count = 0;
};

class RibbonElement {
public:
    RibbonElement(RibbonKind kind, UINT id, std::u16string text, QImage picture = {});

    RibbonKind kind() const { return m_kind; }
    UINT id() const { return m_id; }
    const std::u16string& text() const { return m_text; }
    const QImage& picture() const { return m_picture; }

    const CommandState& state() const { return m_state; }
    // True when the state changed.
    bool setState(const CommandState& state);

    // A button's drop-down menu.
    std::vector<RibbonMenuItem>& menu() { return m_menu; }
    const std::vector<RibbonMenuItem>& menu() const { return m_menu; }

    // Edit boxes: the text as typed, and the spin range.
    const std::u16string& editText() const { return m_editText; }
    void setEditText(std::u16string text) { m_editText = std::move(text); }
    void setSpinRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // One spin step up (1) or down (-1) from the shown number, kept in the range.
    void spin(int step);

    // Combo boxes: the items, the chosen one and the shown text.
    void addItem(std::u16string item) { m_items.push_back(std::move(item)); }
    const std::vector<std::u16string>& items() const { return m_items; }
    // False when no item has the text (the choice stays).
    bool selectItem(std::u16string_view text);
    std::u16string comboText() const;

    // Galleries: groups of items, a tool tip per item, one item chosen or none.
    void clearGallery();
    void addGroup(RibbonGalleryGroup group);
    const std::vector<RibbonGalleryGroup>& groups() const { return m_groups; }
    int itemCount() const;
    QImage itemPicture(int item) const;
    void setItemToolTip(int item, std::u16string text);
    std::u16string itemToolTip(int item) const;
    // An item outside the gallery chooses none.
    void selectGalleryItem(int item);
    int selectedItem() const { return m_selected; }

private:
    RibbonKind m_kind;
    UINT m_id;
    std::u16string m_text;
    QImage m_picture;
    CommandState m_state;
    std::vector<RibbonMenuItem> m_menu;
    std::u16string m_editText;
    int m_minimum = 0;
    int m_maximum = 0;
    std::vector<std::u16string> m_items;
    int m_chosen = -1;
    std::vector<RibbonGalleryGroup> m_groups;
    std::vector<std::u16string> m_toolTips;
    int m_selected = -1;
};

struct RibbonPanel {
    std::u16string title;
    std::vector<std::unique_ptr<RibbonElement>> elements;
};

struct RibbonCategory {
    std::u16string name;
    DWORD tag = 0;
    UINT contextId = 0; // a context category's id; 0 for the plain ones
    std::u16string contextName;
    bool visible = true;
    std::vector<RibbonPanel> panels;
};

class Ribbon {
public:
    using CommandHandler = std::function<void(UINT)>;

    // The first id of the recent-file items of the application menu.
    static constexpr UINT RECENT_FILE_FIRST_ID = RECENT_FILE_COMMAND_FIRST;
    // The print-preview category's commands: print and close.
    static constexpr UINT PREVIEW_PRINT_ID = 58116;
    static constexpr UINT PREVIEW_CLOSE_ID = 58112;

    Ribbon();
    ~Ribbon();
    Ribbon(const Ribbon&) = delete;
    Ribbon& operator=(const Ribbon&) = delete;

    // ---- Categories ----
    // A context category starts hidden.
    RibbonCategory& addCategory(std::u16string name, UINT contextId = 0, std::u16string contextName = {});
    RibbonPanel& addPanel(RibbonCategory& category, std::u16string title);
    RibbonElement& addElement(RibbonPanel& panel, RibbonKind kind, UINT id, std::u16string text, QImage picture = {});
    int categoryCount() const { return int(m_categories.size()); }
    RibbonCategory* category(int index) const;
    int indexOf(const RibbonCategory* category) const;
    RibbonCategory* findCategoryByTag(DWORD tag) const;
    // The shown category, or -1 when none is.
    int activeCategory() const { return m_active; }
    // False for a hidden or missing category.
    bool setActiveCategory(int index);
    // Hiding the active category activates the first visible one.
    void showCategory(int index, bool show);
    // Shows or hides the context category; one shown while none is active becomes active.
    void showContextCategory(UINT contextId, bool show);

    // ---- Elements ----
    // The first element with the id, or null.
    RibbonElement* find(UINT id) const;
    std::vector<RibbonElement*> findAll(UINT id) const;

    // ---- Application button, tab row, quick-access toolbar ----
    std::vector<RibbonMenuItem>& applicationMenu() { return m_applicationMenu; }
    const std::vector<RibbonMenuItem>& applicationMenu() const { return m_applicationMenu; }
    void setRecentFilesLabel(std::u16string label, int width);
    const std::u16string& recentFilesLabel() const { return m_recentLabel; }
    int recentFilesWidth() const { return m_recentWidth; }
    // Numbered from RECENT_FILE_FIRST_ID.
    void setRecentFiles(std::vector<std::u16string> files);
    const std::vector<std::u16string>& recentFiles() const { return m_recentFiles; }
    // The application button drawn as a "File" tab.
    void setApplicationButtonAsTab(bool tab) { m_buttonAsTab = tab; }
    bool applicationButtonAsTab() const { return m_buttonAsTab; }
    void setApplicationButtonText(std::u16string text) { m_buttonText = std::move(text); }
    const std::u16string& applicationButtonText() const { return m_buttonText; }

    void setTabMenu(std::u16string title, std::vector<RibbonMenuItem> items);
    const std::u16string& tabMenuTitle() const { return m_tabMenuTitle; }
    const std::vector<RibbonMenuItem>& tabMenu() const { return m_tabMenu; }
    void setHelpCommand(UINT id) { m_helpId = id; }
    UINT helpCommand() const { return m_helpId; }

    std::vector<UINT>& quickAccess() { return m_quickAccess; }

    // ---- States ----
    // While in print preview only the preview category shows; leaving it shows again what was.
    void setPrintPreview(bool on);
    bool isPrintPreview() const { return m_previewCategory && m_previewCategory->visible; }
    // The print-preview category, made on first use.
    RibbonCategory& previewCategory();
    void setMinimized(bool minimized) { m_minimized = minimized; }
    bool isMinimized() const { return m_minimized; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isHidden() const { return m_hidden; }

    // ---- Commands and their states ----
    void setCommandHandler(CommandHandler handler) { m_command = std::move(handler); }
    // A click of an enabled button, check box, menu item or help button.
    bool click(UINT id);
    // Enter in an edit box, or a spin step: the command with the box's text.
    bool enterText(UINT id, std::u16string text);
    bool spin(UINT id, int step);
    bool chooseComboItem(UINT id, std::u16string_view text);
    bool clickGalleryItem(UINT id, int item);
    // Every element and menu item of the command takes its state; true when one changed.
    bool setCommandState(UINT id, const CommandState& state);
    // The ids of every element and menu item, each once, in no particular order.
    std::vector<UINT> commandIds();

    // ---- Layout ----
    // The widget lays the ribbon out again; a redraw of states alone needs no layout.
    void recalcLayout();
    int layoutRevision() const { return m_layoutRevision; }
    // Told after a layout change (with true) and after states changed (false).
    void setChangeListener(std::function<void(bool layout)> listener) { m_changed = std::move(listener); }
    // After element values (texts, gallery choice) were set directly: the widget shows them.
    void refresh() const { notify(false); }

private:
    bool run(UINT id);
    void notify(bool layout) const;
    // Every element, then every menu item of the ribbon.
    void forEachElement(const std::function<void(RibbonElement&)>& visit) const;
    void forEachMenuItem(const std::function<void(RibbonMenuItem&)>& visit);

    std::vector<std::unique_ptr<RibbonCategory>> m_categories;
    int m_active = -1;
    std::vector<RibbonMenuItem> m_applicationMenu;
    std::u16string m_recentLabel;
    int m_recentWidth = 0;
    std::vector<std::u16string> m_recentFiles;
    bool m_buttonAsTab = false;
    std::u16string m_buttonText;
    std::u16string m_tabMenuTitle;
    std::vector<RibbonMenuItem> m_tabMenu;
    UINT m_helpId = 0;
    std::vector<UINT> m_quickAccess;
    std::unique_ptr<RibbonCategory> m_previewCategory;
    std::vector<int> m_hiddenForPreview;
    int m_activeBeforePreview = -1;
    bool m_minimized = false;
    bool m_hidden = false;
    CommandHandler m_command;
    std::function<void(bool)> m_changed;
    int m_layoutRevision = 0;
};

} // namespace platform
