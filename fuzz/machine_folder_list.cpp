// Arbitrary bytes as a machine folder listing. What parses must lie inside the block: every
// name shorter than the block, no more entries than the block can hold.

#include "model/machine/MachineFolderList.h"
#include "model/machine/MachineLink.h"
#include "system/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto items = ParseMachineFolderList(std::span<const std::uint8_t>(data, size));
    if (!items)
        return 0;
    if (size < MACHINE_LIST_HEADER_SIZE
        || items->size() > (size - MACHINE_LIST_HEADER_SIZE) / (MACHINE_LIST_ENTRY_NAME + 1))
        __builtin_trap();
    for (const tagMachineListItem& item : *items) {
        if (item.name.size() + MACHINE_LIST_ENTRY_NAME >= size)
            __builtin_trap();
        // What every reader does next.
        platform::toUtf16(platform::CODE_PAGE_WESTERN, item.name, platform::Conversion::Strict);
    }
    return 0;
}
