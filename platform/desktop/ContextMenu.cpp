/*
 * Edits menu item lists and shows them through whichever service is installed. With none
 * installed, a Qt pop-up runs on screen; a scripted service puts itself in its place for its
 * lifetime and answers from a queue. Both return the chosen command, and 0 when nothing was
 * chosen, which is why 0 can mark separators.
 */
#include "desktop/ContextMenu.h"

#include "desktop/QtText.h"
#include "desktop/Window.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

class ScreenContextMenus final : public ContextMenuService {
public:
    UINT show(HWND owner, const ContextMenu& menu, POINT screen) override
    {
        const Window* window = Window::fromHandle(owner);
        // A handle that belongs to no window gives a pop-up without a parent.
        QMenu popup(window ? &window->widget() : nullptr);
        for (const MenuItem& item : menu.items()) {
            if (item.command == 0) {
                popup.addSeparator();
                continue;
            }
            QAction* action = popup.addAction(toQString(item.text));
            action->setData(item.command);
            action->setEnabled(!item.grayed);
            // Only ticked items are made checkable, so the others do not show an empty check box.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
        }
        // Blocks in the menu's own event loop until it closes, and gives null when it was
        // dismissed.
        const QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
        return chosen ? chosen->data().toUInt() : 0;
    }
};

// Null means the on-screen service. It is not owned; the scripted services set and restore it.
ContextMenuService* g_service = nullptr;

} // namespace

bool ContextMenu::remove(UINT command)
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [command](const MenuItem& i) { return i.command == command; });
    // Command 0 is refused because it would match the first separator. Only the first item with
    // the command goes, whereas setGrayed changes every item that has it.
    if (command == 0 || found == m_items.end())
        return false;
    m_items.erase(found);
    return true;
}

bool ContextMenu::setGrayed(UINT command, bool grayed)
{
    bool found = false;
    for (MenuItem& item : m_items) {
        if (command != 0 && item.command == command) {
            item.grayed = grayed;
            found = true;
        }
    }
    return found;
}

bool ContextMenu::removeSeparatorAt(int index)
{
    // The index counts items and separators alike, and those after the removed one move down by
    // one.
    if (index < 0 || index >= int(m_items.size()) || m_items[std::size_t(index)].command != 0)
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

ContextMenuService& contextMenus()
{
    static ScreenContextMenus screen;
    return g_service ? *g_service : screen;
}

UINT showContextMenu(HWND owner, const ContextMenu& menu, POINT screen) { return contextMenus().show(owner, menu, screen); }

ScriptedContextMenus::ScriptedContextMenus()
    : m_previous(g_service)
{
    g_service = this;
}

// Nested services must end in the reverse order of their making, so that each puts back the one it
// replaced.
ScriptedContextMenus::~ScriptedContextMenus() { g_service = m_previous; }

UINT ScriptedContextMenus::show(HWND, const ContextMenu& menu, POINT)
{
    // Logged before a pick is looked for, so menus without a queued pick are recorded too.
    m_shown.push_back(menu);
    if (m_picks.empty()) {
        ++m_unscripted;
        return 0;
    }
    // The pick is used up even when the menu does not offer it, so the next menu gets the next
    // pick.
    const UINT pick = m_picks.front();
    m_picks.pop_front();
    const auto& items = menu.items();
    const bool offered = std::any_of(items.begin(), items.end(),
        [pick](const MenuItem& i) { return pick != 0 && i.command == pick && !i.grayed; });
    return offered ? pick : 0;
}

} // namespace platform
