#pragma once
// The one writer of a machine folder listing (the block that UploadList hands out and
// ParseMachineFolderList reads): the simulated machine's answer and the listings of tests.

#include "model/machine/MachineFolderList.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class ByteWriter;
}

// Bytes an entry needs for a name of this length: its 16-byte head, the name and its NUL,
// rounded up to 4.
std::size_t MachineListEntryLength(std::size_t nameLength);

// Appends one entry whose offset field is `offset`, the 8 bytes after the size zero. Zeros pad
// the entry up to that offset (a gap the machine may leave), or at least past the name's NUL.
void WriteMachineListEntry(platform::ByteWriter& writer, const tagMachineListItem& item, std::uint32_t offset);

// The listing of these entries in their order, each entry's offset its own length.
std::vector<std::uint8_t> WriteMachineFolderList(std::span<const tagMachineListItem> items);
