/*
 * Holds the entries in a vector and the current entry as an index into it. Inserting and removing
 * shift that index so that it stays on the same entry, and it is -1 when none is current.
 */
#include "desktop/ComboModel.h"

#include <algorithm>

namespace platform {

int ComboModel::insert(int index, ComboEntry entry)
{
    const int at = index < 0 || index > count() ? count() : index;
    m_entries.insert(m_entries.begin() + at, std::move(entry));
    // With entry 2 current, an insert at 2 or before moves it to 3, while an insert at 3 leaves
    // it. No current entry stays so, as -1 is below every position.
    if (m_current >= at)
        ++m_current;
    return at;
}

bool ComboModel::remove(int index)
{
    if (!entry(index))
        return false;
    m_entries.erase(m_entries.begin() + index);
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    return true;
}

void ComboModel::clear()
{
    m_entries.clear();
    m_current = -1;
}

const ComboEntry* ComboModel::entry(int index) const
{
    return index >= 0 && index < count() ? &m_entries[std::size_t(index)] : nullptr;
}

LPARAM ComboModel::data(int index) const
{
    const ComboEntry* e = entry(index);
    return e ? e->data : 0;
}

bool ComboModel::setData(int index, LPARAM data)
{
    if (!entry(index))
        return false;
    m_entries[std::size_t(index)].data = data;
    return true;
}

int ComboModel::find(std::u16string_view text) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [text](const ComboEntry& e) { return e.text == text; });
    return found == m_entries.end() ? -1 : int(found - m_entries.begin());
}

bool ComboModel::setCurrent(int index)
{
    m_current = entry(index) ? index : -1;
    // Asking for -1 clears the current entry and returns true; asking for 7 among 3 entries clears
    // it too but returns false.
    return m_current == index;
}

void ComboModel::choose(int index)
{
    if (!entry(index) || index == m_current)
        return;
    // Set before the notice, so that a handler that asks for the current entry gets the new one.
    m_current = index;
    if (m_changed)
        m_changed(index);
}

} // namespace platform
