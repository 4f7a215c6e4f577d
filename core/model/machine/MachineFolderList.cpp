/*
 * Walks a listing by each entry's offset field and gives up on the whole block at the first bad
 * entry, so callers get no partial list.
 */
#include "model/machine/MachineFolderList.h"

#include "model/machine/MachineLink.h"
#include "system/ByteReader.h"

#include <cstring>

namespace {

// An entry holds its 16-byte head and at least the name's terminating NUL.
constexpr std::uint64_t MINIMUM_ENTRY = MACHINE_LIST_ENTRY_NAME + 1;

} // namespace

bool tagMachineListItem::IsFolder() const
{
    return size == MACHINE_LIST_FOLDER_SIZE;
}

std::optional<std::vector<tagMachineListItem>> ParseMachineFolderList(std::span<const std::uint8_t> block)
{
    platform::ByteReader reader(block);
    const std::uint64_t count = reader.readU32();
    // Dividing bounds the count before anything is reserved: 40 bytes after the header allow at
    // most 2 entries.
    if (!reader.ok() || count > reader.remaining() / MINIMUM_ENTRY)
        return std::nullopt;

    std::vector<tagMachineListItem> items;
    items.reserve(count);
    std::uint64_t at = MACHINE_LIST_HEADER_SIZE;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t next = reader.readU32At(at);
        tagMachineListItem item;
        item.size = reader.readI32At(at + 4);
        // Since an accepted offset stays within the block, the position cannot pass its end and
        // the subtraction cannot wrap. At least 17 bytes are then left, so the name has room.
        if (!reader.ok() || next < MINIMUM_ENTRY || next > block.size() - at)
            return std::nullopt;
        // The name is searched up to the block's end, not just to the next entry.
        const auto room = reader.bytesAt(at + MACHINE_LIST_ENTRY_NAME, block.size() - at - MACHINE_LIST_ENTRY_NAME);
        const void* nul = std::memchr(room.data(), 0, room.size());
        if (!nul)
            return std::nullopt;
        item.name.assign(reinterpret_cast<const char*>(room.data()),
                         static_cast<const std::uint8_t*>(nul) - room.data());
        items.push_back(std::move(item));
        at += next;
    }
    return items;
}

bool IsAddressableName(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".." && name.find(u'\\') == std::u16string_view::npos;
}
