// Feeds arbitrary bytes to the settings store as its file. Whatever loads must survive a write
// and load again to the same values.

#include "desktop/Settings.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr char16_t KEY[] = u"software\\Sorvel\\Tavelnor";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto folder = testing_support::freshFolder("SettingsFuzz");
    const auto file = folder / "settings.txt";
    testing_support::writeBytes(file, std::vector<std::uint8_t>(data, data + size));
    platform::Settings store(file);
    const auto language = store.number(KEY, u"Language");
    const auto text = store.text(KEY, u"Name");
    if (!store.hasKey(KEY))
        return 0;
    // A write renders the whole store; it must read back the same.
    if (!store.setBytes(KEY, u"Probe", {0, 0xFF}))
        __builtin_trap();
    const platform::Settings again(file);
    if (again.number(KEY, u"Language") != language || again.text(KEY, u"Name") != text
        || again.bytes(KEY, u"Probe") != std::vector<std::uint8_t>({0, 0xFF}))
        __builtin_trap();
    return 0;
}
