/*
 * Walks a folder with one directory stream and classifies each name by a stat that follows links.
 * The names in ".hidden" are loaded once before the walk, so marking an entry hidden is a search
 * in memory.
 */
#include "system/FolderEntries.h"

#include "system/Utf16.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

namespace platform {

namespace {

// Lines of ".hidden" beyond this are not read: the file is outside bytes.
constexpr std::size_t MAX_HIDDEN_NAMES = 4096;

std::vector<std::string> HiddenNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::ifstream in(folder / ".hidden");
    std::string line;
    while (names.size() < MAX_HIDDEN_NAMES && std::getline(in, line)) {
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

// A name that is not valid UTF-8 does not survive the round trip unchanged and is refused. The
// text is overwritten even then.
bool Decodes(const std::string& name, std::u16string& text)
{
    text = utf8ToUtf16(name);
    return utf16ToUtf8(text) == name;
}

} // namespace

FileError listFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return fileErrorFromErrno(errno);
    const std::vector<std::string> hidden = HiddenNames(folder);
    // readdir returns null both at the end and on failure; only errno tells them apart, so it must
    // be zero beforehand.
    errno = 0;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        FolderEntry item;
        if (name == "." || name == ".." || !Decodes(name, item.name))
            continue;
        struct stat st {};
        const bool resolved = ::fstatat(::dirfd(dir), name.c_str(), &st, 0) == 0;
        item.folder = resolved && S_ISDIR(st.st_mode);
        // A failed stat leaves st zeroed, so it is tested first: such an entry is system and not a
        // folder.
        item.system = !resolved || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode));
        item.hidden = name.front() == '.' || std::find(hidden.begin(), hidden.end(), name) != hidden.end();
        entries.push_back(std::move(item));
        errno = 0;
    }
    // Saved before closedir, which may change errno.
    const int error = errno;
    ::closedir(dir);
    if (error == 0)
        return FileError::None;
    errno = error;
    return fileErrorFromErrno(error);
}

} // namespace platform
