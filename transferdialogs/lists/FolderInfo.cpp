/*
 * Builds and takes apart PC paths as UTF-16 text, converting to a UTF-8 host path at the point
 * where the disk is reached. The path, level and locationKind of a tagFolderInfo say where a list
 * stands, and its owner keeps path and level up to date. Most methods read that state;
 * GetChildPath can also change it. Deleting and unique naming act on entries directly inside path.
 */
#include "lists/FolderInfo.h"

#include "system/FolderEntries.h"
#include "system/Paths.h"
#include "system/TreeRemove.h"
#include "system/Utf16.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char16_t SEPARATOR = u'/';
constexpr std::size_t MIN_DISPLAY_PATH = 3;


fs::path HostPath(const std::u16string& path) { return fs::path(platform::utf16ToUtf8(path)); }

} // namespace

std::u16string JoinPcPath(const std::u16string& folder, std::u16string_view name)
{
    // "/a" and "/a/" both give "/a/name"; an empty folder gives "/name".
    std::u16string joined = folder;
    if (joined.empty() || joined.back() != SEPARATOR)
        joined += SEPARATOR;
    return joined.append(name);
}

std::vector<std::u16string> PathComponents(std::u16string_view path, char16_t separator)
{
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    // find returns the largest value when no separator is left, so min turns it into the path's
    // end; start then passes size() and the loop stops. "/a//b" gives "a" and "b".
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(separator, start), path.size());
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

tagFolderInfo::tagFolderInfo()
    : desktopPath(platform::utf8ToUtf16(platform::processPaths().desktop.string()))
    , documentsPath(platform::utf8ToUtf16(platform::processPaths().documents.string()))
{
}

std::u16string tagFolderInfo::GetChildPath(const std::u16string& name, const std::u16string& volumeRoot)
{
    // This call moves the object itself, and name is not used. Later calls join onto the volume
    // root, because the kind is no longer Computer.
    if (locationKind == PC_LOCATION_COMPUTER) {
        locationKind = 0;
        path = volumeRoot;
        return path;
    }
    return JoinPcPath(path, name);
}

std::u16string tagFolderInfo::GetParentPath() const
{
    // Level 0 is the list's root location, so going up from there stays put even though the path
    // has a parent on disk.
    if (level == 0)
        return path;
    const auto last = path.rfind(SEPARATOR);
    if (last == std::u16string::npos)
        return path;
    return last == 0 ? std::u16string(1, SEPARATOR) : path.substr(0, last);
}

std::u16string tagFolderInfo::GetDisplayName(const std::u16string& path)
{
    const auto last = path.rfind(SEPARATOR);
    // "/media/usb" gives "usb", while "/" and "/a" fall below three characters and give an empty
    // name.
    if (path.size() < MIN_DISPLAY_PATH || last == std::u16string::npos)
        return {};
    return path.substr(last + 1);
}

bool tagFolderInfo::DeleteItem(const std::u16string& name) const
{
    const std::u16string item = JoinPcPath(path, name);
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder is not taken for a folder and its
    // target's tree stays.
    if (::lstat(HostPath(item).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return DeleteTree(item);
    // An entry that lstat could not read also comes here; unlink then fails and leaves the reason
    // in errno.
    return ::unlink(HostPath(item).c_str()) == 0;
}

bool tagFolderInfo::DeleteTree(const std::u16string& folderPath)
{
    return platform::removeTree(HostPath(folderPath)) == platform::FileError::None;
}

std::u16string tagFolderInfo::MakeUniqueName(const std::u16string& base) const
{
    std::vector<platform::FolderEntry> entries;
    if (platform::listFolder(HostPath(path), entries) != platform::FileError::None)
        return {};
    // Case is ignored so that the new name also works on a drive that treats "New" and "new" as
    // one entry.
    const auto taken = [&](const std::u16string& candidate) {
        return std::any_of(entries.begin(), entries.end(), [&](const platform::FolderEntry& e) {
            return platform::equalsIgnoringAsciiCase(e.name, candidate);
        });
    };
    // Each entry can take one candidate.
    return ::MakeUniqueName(base, taken, entries.size());
}

std::u16string MakeUniqueName(const std::u16string& base, const std::function<bool(const std::u16string&)>& taken,
    std::size_t limit)
{
    std::u16string candidate = base;
    // With "New" and "New (2)" taken and a limit of 2, n = 2 tries "New (2)", n = 3 tries "New
    // (3)", and the test at n = 4 finds that free and stops. If taken refused more than limit
    // names, the last candidate would be returned although it is in use.
    for (std::size_t n = 2; n <= limit + 2 && taken(candidate); ++n)
        candidate = base + u" (" + platform::utf8ToUtf16(std::to_string(n)) + u")";
    return candidate;
}
