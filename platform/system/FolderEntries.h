#pragma once
// The entries of a folder as the file lists show them. Names are UTF-8 on disk; a name that
// does not decode is not listed. Hidden: a name beginning with "." or listed, one per line, in
// the folder's ".hidden" file. System: neither a regular file nor a folder once links are
// followed (FIFO, socket, device, a broken link).

#include "system/FileError.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::u16string name;
    bool folder = false;
    bool hidden = false;
    bool system = false;
};

// The entries without "." and "..", in the order the folder gives them. On failure the kind,
// with errno left as the failure set it.
FileError listFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries);

} // namespace platform
