/*
 * Turns storage items into listing entries and has them written as one block.
 */
#include "machine-sim/Listing.h"

#include "model/machine/MachineFolderListWriter.h"
#include "model/machine/MachineLink.h"

#include <algorithm>
#include <limits>

namespace machine_sim {

std::vector<std::uint8_t> encodeListing(const std::vector<Storage::Item>& items)
{
    const std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
    std::vector<tagMachineListItem> entries;
    entries.reserve(items.size());
    // Clamping comes before the narrowing, so a file of 3000000000 bytes is listed as 2147483647
    // and not as a negative size.
    for (const Storage::Item& item : items)
        entries.push_back({item.name, item.folder ? MACHINE_LIST_FOLDER_SIZE : std::int32_t(std::min(item.size, largest))});
    return WriteMachineFolderList(entries);
}

} // namespace machine_sim
