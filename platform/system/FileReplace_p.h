#pragma once
// The atomic replace under both the byte writer and the file copy.

#include <filesystem>
#include <functional>

namespace platform {

// Fills a temporary file beside path through fill (given the descriptor, it returns 0 or an
// errno), syncs and closes it, and renames it over path. With keepMode a replaced file keeps its
// permission bits; otherwise the file has the usual ones (0666 less the umask). On any failure
// the old file stays whole and the temporary file is removed. 0, or the errno of the failure.
int replaceThrough(const std::filesystem::path& path, bool keepMode, const std::function<int(int fd)>& fill);

// Writes all of the bytes; 0 or the errno.
int writeAllBytes(int fd, const void* data, std::size_t size);

} // namespace platform
