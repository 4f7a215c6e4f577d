#pragma once
// Opening a file for reading that must be a regular file, shared by the whole-file and the
// range readers.

#include "system/FileError.h"

#include <cstdint>
#include <filesystem>

namespace platform {

// Opens the regular file at path for reading into fd. It is opened without blocking, so that a
// FIFO or a device under its name is refused with NotRegular instead of hanging the open, and
// then switched to blocking reads. size, when given, is the file's size at opening. On failure
// nothing stays open and fd is -1.
FileError openRegularFile(const std::filesystem::path& path, int& fd, std::uint64_t* size = nullptr);

} // namespace platform
