/*
 * Keeps the list in memory and writes it to the settings after each change. The constructor reads
 * it once; files() answers from memory.
 */
#include "desktop/RecentFileList.h"

#include "desktop/Settings.h"

#include <algorithm>

namespace platform {

namespace {

std::u16string entryName(std::size_t index)
{
    std::u16string name = u"File";
    // The digits are ASCII, so widening each one is enough; index 0 gives "File1".
    for (const char c : std::to_string(index + 1))
        name += char16_t(c);
    return name;
}

} // namespace

RecentFileList::RecentFileList(Settings& settings, std::u16string key, std::size_t capacity)
    : m_settings(settings)
    , m_key(std::move(key))
    , m_capacity(std::min<std::size_t>(capacity, RECENT_FILE_COMMAND_LAST - RECENT_FILE_COMMAND_FIRST + 1))
{
    for (std::size_t i = 0; i < m_capacity; ++i) {
        const auto file = m_settings.text(m_key, entryName(i));
        // Missing and empty entries are skipped and the rest close up: with only File1 and File3
        // kept, File3 becomes entry 1.
        if (file && !file->empty())
            m_files.emplace_back(*file);
    }
}

void RecentFileList::add(const std::filesystem::path& path)
{
    // Taken out first, so a path is never listed twice.
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > m_capacity)
        m_files.resize(m_capacity);
    store();
}

void RecentFileList::remove(std::size_t index)
{
    if (index >= m_files.size())
        return;
    m_files.erase(m_files.begin() + std::ptrdiff_t(index));
    store();
}

void RecentFileList::store()
{
    if (m_settings.createKey(m_key) == Settings::Created::Failed)
        return;
    // Runs over the whole capacity, so that entries the shorter list no longer has are removed.
    // Going from four files to three deletes File4.
    for (std::size_t i = 0; i < m_capacity; ++i) {
        if (i < m_files.size())
            m_settings.setText(m_key, entryName(i), m_files[i].u16string());
        else
            m_settings.removeValue(m_key, entryName(i));
    }
}

} // namespace platform
