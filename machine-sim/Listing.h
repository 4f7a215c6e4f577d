#pragma once
// The machine's folder listing block (the layout of MACHINE_LIST_ENTRY).

#include "machine-sim/Storage.h"

#include <cstdint>
#include <vector>

namespace machine_sim {

// Entries in the given order; each entry's offset is its own length rounded up to 4 bytes, its
// size the file's byte count (MACHINE_LIST_FOLDER_SIZE for a folder), the 8 bytes after the size
// are zero.
std::vector<std::uint8_t> encodeListing(const std::vector<Storage::Item>& items);

} // namespace machine_sim
