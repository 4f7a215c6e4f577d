#pragma once
// Renaming without replacing.

#include "system/FileError.h"

#include <filesystem>

namespace platform {

// Moves from to to within one file system; refused with Exists when to is taken, which a
// plain rename would silently replace.
FileError renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace platform
