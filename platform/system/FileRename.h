#pragma once
// Renaming without replacing.

#include "system/FileError.h"

#include <filesystem>

namespace platform {

// Moves from to to within one file system; refused with Exists when to is taken, which a
// plain rename would silently replace. On failure errno holds the cause.
FileError renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The same for file systems without RENAME_NOREPLACE: a hard link cannot replace a name, so
// linking the file under its new name and dropping the old one is a rename that refuses a
// taken name. Folders cannot be linked; for them the check before the rename is the best there is.
FileError renameByLink(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace platform
