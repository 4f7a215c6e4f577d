#pragma once
// Context menus go through one service of the process: on screen a pop-up menu at a point; in
// tests a scripted service that picks queued commands and logs each menu as it was shown, so
// that no test waits in a menu's loop.

#include "system/types.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

struct MenuItem {
    UINT command = 0; // 0 for a separator
    std::u16string text;
    bool grayed = false;
    bool checked = false; // shown with a tick
};

class ContextMenu {
public:
    ContextMenu() = default;
    explicit ContextMenu(std::vector<MenuItem> items)
        : m_items(std::move(items))
    {
    }

    void append(UINT command, std::u16string text) { m_items.push_back({command, std::move(text)}); }
    void appendSeparator() { m_items.push_back({}); }
    // False when no item has the command.
    bool remove(UINT command);
    bool setGrayed(UINT command, bool grayed);
    // Removes the separator at index (0 for the first item); false when that is no separator.
    bool removeSeparatorAt(int index);
    const std::vector<MenuItem>& items() const { return m_items; }

private:
    std::vector<MenuItem> m_items;
};

class ContextMenuService {
public:
    virtual ~ContextMenuService() = default;
    // Shows the menu at the point (screen pixels); the command chosen, 0 when none was.
    virtual UINT show(HWND owner, const ContextMenu& menu, POINT screen) = 0;
};

// The service in use: the on-screen one unless another has been installed.
ContextMenuService& contextMenus();
UINT showContextMenu(HWND owner, const ContextMenu& menu, POINT screen);

// Picks from a queue and installs itself for its lifetime (window thread only).
class ScriptedContextMenus final : public ContextMenuService {
public:
    ScriptedContextMenus();
    ~ScriptedContextMenus() override;
    ScriptedContextMenus(const ScriptedContextMenus&) = delete;
    ScriptedContextMenus& operator=(const ScriptedContextMenus&) = delete;

    // The next menu's choice (0 dismisses it). A command the menu does not offer, or offers
    // grayed, picks nothing, as a user cannot choose it.
    void pick(UINT command) { m_picks.push_back(command); }
    // The menus shown, in order, as they were offered.
    const std::vector<ContextMenu>& shown() const { return m_shown; }
    // Menus shown with no pick queued; they were dismissed.
    std::size_t unscripted() const { return m_unscripted; }

    UINT show(HWND owner, const ContextMenu& menu, POINT screen) override;

private:
    ContextMenuService* m_previous;
    std::deque<UINT> m_picks;
    std::vector<ContextMenu> m_shown;
    std::size_t m_unscripted = 0;
};

} // namespace platform
