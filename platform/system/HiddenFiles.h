#pragma once
// Hidden entries of a folder, as file managers read them: a name that starts with "." or that
// the folder's ".hidden" file lists, one name a line.

#include <filesystem>

namespace platform {

bool isHidden(const std::filesystem::path& path);
// Lists the last name of path in its folder's ".hidden" (rewritten atomically); true when it is
// hidden afterwards.
bool setHidden(const std::filesystem::path& path);

} // namespace platform
