#pragma once
// The most recently opened files, newest first, kept in the settings as "File1", "File2" ...
// under one key. A file opened again moves to the top.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Settings;

// The command of entry i is RECENT_FILE_COMMAND_FIRST + i.
constexpr unsigned RECENT_FILE_COMMAND_FIRST = 57616;
constexpr unsigned RECENT_FILE_COMMAND_LAST = 57631;

class RecentFileList {
public:
    // Reads the entries kept under key; at most capacity (up to 16).
    RecentFileList(Settings& settings, std::u16string key, std::size_t capacity);

    const std::vector<std::filesystem::path>& files() const { return m_files; }
    // Puts path at the top, dropping the oldest beyond the capacity, and keeps the list.
    void add(const std::filesystem::path& path);
    void remove(std::size_t index);

private:
    void store();

    Settings& m_settings;
    std::u16string m_key;
    std::size_t m_capacity;
    std::vector<std::filesystem::path> m_files;
};

} // namespace platform
