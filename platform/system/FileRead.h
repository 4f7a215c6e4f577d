#pragma once
// Reading a whole file into memory.

#include "system/FileError.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// Reads the regular file at path whole into bytes (replacing what they held). Anything but a
// regular file is refused with NotRegular without blocking: a FIFO or a device under a design
// file's name never hangs the reader. A file longer than maxSize is refused with TooLarge, also
// when it grows while it is read. A read that returns fewer bytes than asked is not an error;
// the file ends where a read returns nothing. On failure bytes is empty.
FileError readWholeFile(const std::filesystem::path& path, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes);

} // namespace platform
