/*
 * Builds a listing by appending entries after a count, with one length rule for both padding and
 * offsets.
 */
#include "model/machine/MachineFolderListWriter.h"

#include "model/machine/MachineLink.h"
#include "system/ByteWriter.h"

#include <algorithm>

std::size_t MachineListEntryLength(std::size_t nameLength)
{
    // A 5-character name needs 22 bytes, which round up to 24.
    return (MACHINE_LIST_ENTRY_NAME + nameLength + 1 + 3) / 4 * 4;
}

void WriteMachineListEntry(platform::ByteWriter& writer, const tagMachineListItem& item, std::uint32_t offset)
{
    // The larger length keeps the zero count below from wrapping; a smaller offset is still
    // written as given.
    const std::size_t length = std::max<std::size_t>(offset, MachineListEntryLength(item.name.size()));
    writer.writeU32(offset);
    writer.writeI32(item.size);
    writer.writeZeros(8);
    writer.writeBytes({reinterpret_cast<const std::uint8_t*>(item.name.data()), item.name.size()});
    writer.writeZeros(length - MACHINE_LIST_ENTRY_NAME - item.name.size());
}

std::vector<std::uint8_t> WriteMachineFolderList(std::span<const tagMachineListItem> items)
{
    platform::ByteWriter writer;
    writer.writeU32(std::uint32_t(items.size()));
    // The last entry's offset lands on the block's end, which the parser accepts.
    for (const tagMachineListItem& item : items)
        WriteMachineListEntry(writer, item, std::uint32_t(MachineListEntryLength(item.name.size())));
    return writer.take();
}
