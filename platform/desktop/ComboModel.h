#pragma once
// The logic of an extended combo box without a window: entries with a text, an image index, an
// indent and a value of the caller's, and the current entry. Code sets the current entry
// silently; only a choice of the user's reports the change.

#include "system/types.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ComboEntry {
    std::u16string text;
    int image = -1; // in the combo's image list, -1 for none
    int indent = 0; // levels of the indent
    LPARAM data = 0;
};

class ComboModel {
public:
    // After the user chose another entry than the current one.
    using Changed = std::function<void(int index)>;

    int count() const { return int(m_entries.size()); }
    // Before index; at the end for -1 or an index past the end. The new entry's index.
    int insert(int index, ComboEntry entry);
    int add(ComboEntry entry) { return insert(-1, std::move(entry)); }
    bool remove(int index);
    // Removes every entry; nothing is current.
    void clear();

    // Null for an entry that does not exist.
    const ComboEntry* entry(int index) const;
    // 0 for an entry that does not exist.
    LPARAM data(int index) const;
    bool setData(int index, LPARAM data);
    // The first entry with the text exactly, -1 when none.
    int find(std::u16string_view text) const;

    int current() const { return m_current; }
    // By code: no notice. -1 (or an entry that does not exist) leaves none current; false then.
    bool setCurrent(int index);
    // By the user: the notice when the current entry changed.
    void choose(int index);
    void setOnChanged(Changed changed) { m_changed = std::move(changed); }

private:
    std::vector<ComboEntry> m_entries;
    int m_current = -1;
    Changed m_changed;
};

} // namespace platform
