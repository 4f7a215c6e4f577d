#pragma once
// The one reader of a machine folder listing (the block that UploadList hands out).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct tagMachineListItem {
    std::string name; // 8-bit text in the ANSI code page, as the machine sent it
    std::int32_t size = 0; // bytes; MACHINE_LIST_FOLDER_SIZE for a folder

    bool IsFolder() const;
    friend bool operator==(const tagMachineListItem&, const tagMachineListItem&) = default;
};

// The entries of a listing in the machine's order, or nothing when the block is malformed: a
// count that the block cannot hold, an entry offset below 17 or past the block's end, or a name
// that is not terminated inside the block. Bytes after the last entry are ignored.
std::optional<std::vector<tagMachineListItem>> ParseMachineFolderList(std::span<const std::uint8_t> block);

// A listed name that can stand in a machine path: not empty, "." or "..", and without "\".
bool IsAddressableName(std::u16string_view name);
