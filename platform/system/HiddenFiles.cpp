/*
 * Tells whether a path is hidden and adds names to the list beside it. Both operations try the
 * leading dot first, which needs no file access, and then load the list through readList. Adding a
 * name writes the whole list again from what was read, so a list that cannot be read is left
 * untouched.
 */
#include "system/HiddenFiles.h"

#include "system/FileRead.h"
#include "system/FileReplace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

// A list larger than this is not read (and not rewritten).
constexpr std::uint64_t HIDDEN_LIST_LIMIT = 1u << 20;

std::filesystem::path listOf(const std::filesystem::path& path)
{
    return path.parent_path() / ".hidden";
}

// False when the list exists but cannot be read.
bool readList(const std::filesystem::path& list, std::vector<std::string>& names)
{
    std::vector<std::uint8_t> bytes;
    const FileError error = readWholeFile(list, HIDDEN_LIST_LIMIT, bytes);
    // A missing list counts as an empty one, which lets setHidden create it.
    if (error == FileError::NotFound)
        return true;
    if (error != FileError::None)
        return false;
    std::string line;
    for (const std::uint8_t b : bytes) {
        if (b == '\n') {
            names.push_back(line);
            line.clear();
        } else {
            line += char(b);
        }
    }
    if (!line.empty())
        names.push_back(line);
    return true;
}

} // namespace

bool isHidden(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    if (name.starts_with('.'))
        return true;
    std::vector<std::string> names;
    return readList(listOf(path), names) && std::find(names.begin(), names.end(), name) != names.end();
}

bool setHidden(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    // A path that ends in a slash has no last name; going on would add an empty line.
    if (name.empty())
        return false;
    if (name.starts_with('.'))
        return true;
    const auto list = listOf(path);
    std::vector<std::string> names;
    if (!readList(list, names))
        return false;
    if (std::find(names.begin(), names.end(), name) != names.end())
        return true;
    names.push_back(name);
    std::string text;
    // Every name gets its own newline, so a last line without one cannot merge with the new name:
    // "a\nb" plus "c" becomes "a\nb\nc\n".
    for (const auto& n : names)
        text += n + '\n';
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return replaceFile(list, bytes) == FileError::None;
}

} // namespace platform
