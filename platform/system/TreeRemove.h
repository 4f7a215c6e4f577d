#pragma once
// Removing a folder with everything in it, never following a link: a link, to a folder or
// anything else, is removed as an entry and its target is left alone.

#include "system/FileError.h"

#include <filesystem>

namespace platform {

// Removes the folder's entries and then the folder. The first entry of a folder that cannot be
// removed ends that folder (it stays, with what is left); the folders above go on with their
// other entries. None when the folder is gone; otherwise the kind of the first failure, with
// errno left as that failure set it.
FileError removeTree(const std::filesystem::path& folder);

} // namespace platform
