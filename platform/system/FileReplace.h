#pragma once
// Replacing a user's file atomically.

#include "system/FileError.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

// Writes bytes to a temporary file beside path, checks every write and the close, syncs it and
// renames it over path. Readers see the old file or the new one, never a mix: on any failure
// the old file (if any) stays whole and the temporary file is removed. A file that is
// replaced keeps its permission bits; a new one gets the usual ones (0666 less the umask).
FileError replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace platform
