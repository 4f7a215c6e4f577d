#pragma once
// The machine's folder listing block for the items of one storage folder.

#include "machine-sim/Storage.h"

#include <cstdint>
#include <vector>

namespace machine_sim {

// Entries in the given order; an entry's size is the file's byte count, capped at the largest
// 32-bit size (MACHINE_LIST_FOLDER_SIZE for a folder).
std::vector<std::uint8_t> encodeListing(const std::vector<Storage::Item>& items);

} // namespace machine_sim
