#include "machine-sim/Listing.h"

#include "model/machine/MachineLink.h"
#include "system/ByteWriter.h"

#include <algorithm>
#include <limits>

namespace machine_sim {

std::vector<std::uint8_t> encodeListing(const std::vector<Storage::Item>& items)
{
    platform::ByteWriter w;
    w.writeU32(std::uint32_t(items.size()));
    for (const Storage::Item& item : items) {
        const std::size_t length = (MACHINE_LIST_ENTRY_NAME + item.name.size() + 1 + 3) / 4 * 4;
        w.writeU32(std::uint32_t(length));
        const std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
        w.writeI32(item.folder ? MACHINE_LIST_FOLDER_SIZE : std::int32_t(std::min(item.size, largest)));
        w.writeZeros(8);
        w.writeBytes({reinterpret_cast<const std::uint8_t*>(item.name.data()), item.name.size()});
        w.writeZeros(length - MACHINE_LIST_ENTRY_NAME - item.name.size());
    }
    return w.take();
}

} // namespace machine_sim
