/*
 * Holds the ribbon's categories, panels, elements and menus, and turns input on them into
 * commands. click, enterText, spin, chooseComboItem and clickGalleryItem check that the target
 * accepts the input, store the new value and then call run, so the value is in place when the
 * command handler is called. State comes the other way through setCommandState, which reaches each
 * element and menu item with the id. Displays hear of changes through notify, with true when the
 * layout is concerned and false when only contents or states changed.
 */
#include "desktop/Ribbon.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

// The number at the start of an edit box's text; false when there is none.
bool ParseNumber(std::u16string_view text, int& value)
{
    std::string ascii;
    for (char16_t c : text) {
        // Narrowing would drop the high byte and could make a digit of another character: U+0130
        // would become '0'. One such character therefore rejects the whole text.
        if (c > 0x7F)
            return false;
        ascii.push_back(char(c));
    }
    // Reads as far as the number goes, so "12 pt" gives 12. A leading space or plus sign, or a
    // number too big for int, fails and leaves value as it was.
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return ec == std::errc() && end != ascii.data();
}

std::u16string NumberText(int value)
{
    const std::string ascii = std::to_string(value);
    return std::u16string(ascii.begin(), ascii.end());
}

// Every menu item of a menu tree, in order.
void ForEachItem(std::vector<RibbonMenuItem>& menu, const std::function<void(RibbonMenuItem&)>& visit)
{
    for (RibbonMenuItem& item : menu) {
        visit(item);
        ForEachItem(item.submenu, visit);
    }
}

} // namespace

RibbonElement::RibbonElement(RibbonKind kind, UINT id, std::u16string text, QImage picture)
    : m_kind(kind)
    , m_id(id)
    , m_text(std::move(text))
    , m_picture(std::move(picture))
{
}

bool RibbonElement::setState(const CommandState& state)
{
    // The result tells setCommandState whether a notification is needed.
    if (m_state == state)
        return false;
    m_state = state;
    return true;
}

void RibbonElement::setSpinRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void RibbonElement::spin(int step)
{
    // An empty or unreadable box steps from 0.
    int value = 0;
    if (ParseNumber(m_editText, value))
        value += step;
    // std::clamp needs its upper bound not below the lower one, so a reversed range such as 5 to 2
    // acts as 5 to 5. The text is rewritten as the bare number: "12 pt" stepped by 1 becomes "13".
    m_editText = NumberText(std::clamp(value, m_minimum, std::max(m_minimum, m_maximum)));
}

bool RibbonElement::selectItem(std::u16string_view text)
{
    // Matches the whole text exactly, and the first of equal items wins. Without a match the
    // earlier choice stays.
    const auto found = std::find(m_items.begin(), m_items.end(), text);
    if (found == m_items.end())
        return false;
    m_chosen = int(found - m_items.begin());
    return true;
}

std::u16string RibbonElement::comboText() const
{
    return m_chosen < 0 ? std::u16string() : m_items[std::size_t(m_chosen)];
}

void RibbonElement::clearGallery()
{
    m_groups.clear();
    m_toolTips.clear();
    // The selection is an index over the groups just removed, so it goes with them.
    m_selected = -1;
}

void RibbonElement::addGroup(RibbonGalleryGroup group)
{
    m_groups.push_back(std::move(group));
    // Items are numbered through all groups, one tool tip each. The new group's tips start empty
    // and the earlier ones are kept.
    m_toolTips.resize(std::size_t(itemCount()));
}

int RibbonElement::itemCount() const
{
    int count = 0;
    for (const RibbonGalleryGroup& group : m_groups)
        count += group.count;
    return count;
}

QImage RibbonElement::itemPicture(int item) const
{
    // Walks the groups, taking off each count until the item falls inside one. With groups of 4
    // and 3, item 5 becomes 1 in the second group, and its picture starts one item width into that
    // strip.
    for (const RibbonGalleryGroup& group : m_groups) {
        if (item < group.count) {
            // A negative item ends up here too, as it is below the first group's count.
            if (item < 0 || group.itemWidth <= 0)
                return {};
            return group.strip.copy(item * group.itemWidth, 0, group.itemWidth, group.strip.height());
        }
        item -= group.count;
    }
    return {};
}

void RibbonElement::setItemToolTip(int item, std::u16string text)
{
    if (item >= 0 && item < int(m_toolTips.size()))
        m_toolTips[std::size_t(item)] = std::move(text);
}

std::u16string RibbonElement::itemToolTip(int item) const
{
    return item >= 0 && item < int(m_toolTips.size()) ? m_toolTips[std::size_t(item)] : std::u16string();
}

void RibbonElement::selectGalleryItem(int item)
{
    // An item outside the gallery clears the selection.
    m_selected = item >= 0 && item < itemCount() ? item : -1;
}

Ribbon::Ribbon() = default;
Ribbon::~Ribbon() = default;

RibbonCategory& Ribbon::addCategory(std::u16string name, UINT contextId, std::u16string contextName)
{
    auto category = std::make_unique<RibbonCategory>();
    category->name = std::move(name);
    category->contextId = contextId;
    category->contextName = std::move(contextName);
    // A category with a context id starts hidden, until showContextCategory shows it.
    category->visible = contextId == 0;
    m_categories.push_back(std::move(category));
    // The first visible category becomes the active one. Nobody is notified while the ribbon is
    // being built; recalcLayout does that.
    if (m_active < 0 && m_categories.back()->visible)
        m_active = int(m_categories.size()) - 1;
    return *m_categories.back();
}

RibbonPanel& Ribbon::addPanel(RibbonCategory& category, std::u16string title)
{
    category.panels.push_back(RibbonPanel {std::move(title), {}});
    return category.panels.back();
}

RibbonElement& Ribbon::addElement(RibbonPanel& panel, RibbonKind kind, UINT id, std::u16string text, QImage picture)
{
    // Elements are held by pointer, so the returned reference stays valid when more are added to
    // the panel.
    panel.elements.push_back(std::make_unique<RibbonElement>(kind, id, std::move(text), std::move(picture)));
    return *panel.elements.back();
}

RibbonCategory* Ribbon::category(int index) const
{
    return index >= 0 && index < categoryCount() ? m_categories[std::size_t(index)].get() : nullptr;
}

int Ribbon::indexOf(const RibbonCategory* category) const
{
    for (int i = 0; i < categoryCount(); ++i) {
        if (m_categories[std::size_t(i)].get() == category)
            return i;
    }
    return -1;
}

RibbonCategory* Ribbon::findCategoryByTag(DWORD tag) const
{
    for (const auto& category : m_categories) {
        if (category->tag == tag)
            return category.get();
    }
    return nullptr;
}

bool Ribbon::setActiveCategory(int index)
{
    const RibbonCategory* chosen = category(index);
    if (!chosen || !chosen->visible)
        return false;
    m_active = index;
    notify(true);
    return true;
}

// Hiding the active category hands the activity to the first visible one, or to none (-1). Showing
// a category does not activate it, and the caller has to notify.
void Ribbon::showCategory(int index, bool show)
{
    RibbonCategory* changed = category(index);
    if (!changed)
        return;
    changed->visible = show;
    if (show || index != m_active)
        return;
    m_active = -1;
    for (int i = 0; i < categoryCount(); ++i) {
        if (m_categories[std::size_t(i)]->visible) {
            m_active = i;
            break;
        }
    }
}

void Ribbon::showContextCategory(UINT contextId, bool show)
{
    // Several categories may share a context id, so the loop goes on after a match, and the layout
    // is recalculated once at the end.
    for (int i = 0; i < categoryCount(); ++i) {
        if (m_categories[std::size_t(i)]->contextId != contextId)
            continue;
        showCategory(i, show);
        // A shown category takes the activity only when no other has it, so the user's tab is not
        // switched.
        if (show && m_active < 0)
            m_active = i;
    }
    recalcLayout();
}

RibbonElement* Ribbon::find(UINT id) const
{
    const std::vector<RibbonElement*> all = findAll(id);
    // The first match in category order, with the preview category last. The input methods change
    // this one element only, even when the id occurs more than once.
    return all.empty() ? nullptr : all.front();
}

std::vector<RibbonElement*> Ribbon::findAll(UINT id) const
{
    std::vector<RibbonElement*> found;
    auto search = [&](const RibbonCategory& category) {
        for (const RibbonPanel& panel : category.panels) {
            for (const auto& element : panel.elements) {
                if (element->id() == id)
                    found.push_back(element.get());
            }
        }
    };
    for (const auto& category : m_categories)
        search(*category);
    if (m_previewCategory)
        search(*m_previewCategory);
    return found;
}

void Ribbon::setRecentFilesLabel(std::u16string label, int width)
{
    m_recentLabel = std::move(label);
    m_recentWidth = width;
}

void Ribbon::setRecentFiles(std::vector<std::u16string> files)
{
    m_recentFiles = std::move(files);
}

void Ribbon::setTabMenu(std::u16string title, std::vector<RibbonMenuItem> items)
{
    m_tabMenuTitle = std::move(title);
    m_tabMenu = std::move(items);
}

RibbonCategory& Ribbon::previewCategory()
{
    // Made on first use and kept outside m_categories, so category indexes and the category count
    // do not include it.
    if (!m_previewCategory) {
        m_previewCategory = std::make_unique<RibbonCategory>();
        m_previewCategory->visible = false;
    }
    return *m_previewCategory;
}

void Ribbon::setPrintPreview(bool on)
{
    // Switching on twice would record the already hidden state and lose what has to be shown
    // again.
    if (on == isPrintPreview())
        return;
    RibbonCategory& preview = previewCategory();
    if (on) {
        m_activeBeforePreview = m_active;
        m_hiddenForPreview.clear();
        // Only the categories visible now are noted, so that context categories hidden before the
        // preview stay hidden after it.
        for (int i = 0; i < categoryCount(); ++i) {
            if (m_categories[std::size_t(i)]->visible) {
                m_hiddenForPreview.push_back(i);
                m_categories[std::size_t(i)]->visible = false;
            }
        }
        m_active = -1;
        preview.visible = true;
    } else {
        preview.visible = false;
        for (int index : m_hiddenForPreview)
            m_categories[std::size_t(index)]->visible = true;
        m_hiddenForPreview.clear();
        m_active = m_activeBeforePreview;
        // When the earlier category is not visible, hiding it once more makes showCategory pick
        // the first visible one. With -1 the call does nothing.
        if (!category(m_active) || !category(m_active)->visible)
            showCategory(m_active, false);
    }
    recalcLayout();
}

// True means that the handler was called; without a handler no input counts as run.
bool Ribbon::run(UINT id)
{
    if (!m_command)
        return false;
    m_command(id);
    return true;
}

bool Ribbon::click(UINT id)
{
    if (id == m_helpId && id != 0)
        return run(id);
    // An element with this id settles the matter: when it is disabled or a label the click is
    // refused, even if a menu item has the same id.
    if (const RibbonElement* element = find(id)) {
        if (!element->state().enabled || element->kind() == RibbonKind::Label)
            return false;
        return run(id);
    }
    // With three recent files, the ids from RECENT_FILE_FIRST_ID to RECENT_FILE_FIRST_ID + 2 are
    // accepted.
    if (id >= RECENT_FILE_FIRST_ID && id < RECENT_FILE_FIRST_ID + m_recentFiles.size())
        return run(id);
    const RibbonMenuItem* found = nullptr;
    forEachMenuItem([&](RibbonMenuItem& item) {
        // The walk cannot be stopped early, so the first match is kept and later ones are ignored.
        if (item.id == id && !found)
            found = &item;
    });
    return found && found->state.enabled && run(id);
}

bool Ribbon::enterText(UINT id, std::u16string text)
{
    RibbonElement* element = find(id);
    if (!element || element->kind() != RibbonKind::EditBox || !element->state().enabled)
        return false;
    element->setEditText(std::move(text));
    return run(id);
}

bool Ribbon::spin(UINT id, int step)
{
    RibbonElement* element = find(id);
    if (!element || element->kind() != RibbonKind::EditBox || !element->state().enabled)
        return false;
    element->spin(step);
    // Told before the command runs, so the display already has the new number if the handler takes
    // long.
    notify(false);
    return run(id);
}

bool Ribbon::chooseComboItem(UINT id, std::u16string_view text)
{
    RibbonElement* element = find(id);
    // selectItem stands last because it changes the choice; it runs only when the other checks
    // have passed.
    if (!element || element->kind() != RibbonKind::ComboBox || !element->state().enabled || !element->selectItem(text))
        return false;
    return run(id);
}

bool Ribbon::clickGalleryItem(UINT id, int item)
{
    RibbonElement* element = find(id);
    if (!element || element->kind() != RibbonKind::Gallery || !element->state().enabled)
        return false;
    // Checked here because selectGalleryItem would turn such an index into no selection, and the
    // command would still run.
    if (item < 0 || item >= element->itemCount())
        return false;
    element->selectGalleryItem(item);
    return run(id);
}

void Ribbon::forEachElement(const std::function<void(RibbonElement&)>& visit) const
{
    auto walk = [&](const RibbonCategory& category) {
        for (const RibbonPanel& panel : category.panels) {
            for (const auto& element : panel.elements)
                visit(*element);
        }
    };
    for (const auto& category : m_categories)
        walk(*category);
    // Visited even while hidden, so the preview's commands have their current state when it opens.
    if (m_previewCategory)
        walk(*m_previewCategory);
}

void Ribbon::forEachMenuItem(const std::function<void(RibbonMenuItem&)>& visit)
{
    ForEachItem(m_applicationMenu, visit);
    ForEachItem(m_tabMenu, visit);
    forEachElement([&](RibbonElement& element) { ForEachItem(element.menu(), visit); });
}

bool Ribbon::setCommandState(UINT id, const CommandState& state)
{
    bool changed = false;
    forEachElement([&](RibbonElement& element) {
        // The |= evaluates its right side each time, so all elements with the id get the state,
        // where a short-circuiting || would stop at the first change.
        if (element.id() == id && element.kind() != RibbonKind::Label)
            changed |= element.setState(state);
    });
    forEachMenuItem([&](RibbonMenuItem& item) {
        if (item.id == id && !(item.state == state)) {
            item.state = state;
            changed = true;
        }
    });
    // One notification for the whole update, and none when nothing changed, so repeated updates
    // with the same state cause no repainting.
    if (changed)
        notify(false);
    return changed;
}

std::vector<UINT> Ribbon::commandIds()
{
    std::vector<UINT> ids;
    auto add = [&](UINT id) {
        // Id 0 is left out, and an id found in several places is listed once, where it first
        // occurs.
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    forEachElement([&](RibbonElement& element) {
        if (element.kind() != RibbonKind::Label)
            add(element.id());
    });
    forEachMenuItem([&](RibbonMenuItem& item) { add(item.id); });
    return ids;
}

void Ribbon::recalcLayout()
{
    // Counted up before the notification, so a listener comparing revisions sees the new one.
    ++m_layoutRevision;
    notify(true);
}

void Ribbon::notify(bool layout) const
{
    if (m_changed)
        m_changed(layout);
}

} // namespace platform
