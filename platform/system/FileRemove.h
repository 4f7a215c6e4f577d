#pragma once
// Removing one file of a folder by its name in the folder, never through a link.

#include <filesystem>

namespace platform {

// Removes the entry name (one name, no separator, not "." or "..") of folder when it is a
// regular file; a link, a folder or anything else stays. The folder itself must not be a link.
// False when nothing was removed.
bool removeRegularFileIn(const std::filesystem::path& folder, const std::filesystem::path& name);

} // namespace platform
