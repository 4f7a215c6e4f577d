/*
 * Maps a device class GUID to its folder below the runtime folder. The private and ensure variants
 * both start from deviceClassFolder, so a malformed GUID or an empty runtime path ends them before
 * they look at any folder.
 */
#include "system/DeviceFolder.h"

#include "system/Paths.h"

#include <cctype>
#include <string>

namespace platform {

bool isClassGuid(std::string_view classGuid)
{
    constexpr std::string_view shape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (classGuid.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool hex = std::isxdigit(static_cast<unsigned char>(classGuid[i])) != 0;
        // Only hex digits, braces and hyphens pass, at fixed places, so the text holds no
        // separator and can serve as a single path component.
        if (shape[i] == 'X' ? !hex : classGuid[i] != shape[i])
            return false;
    }
    return true;
}

std::optional<std::filesystem::path> deviceClassFolder(std::string_view classGuid)
{
    if (!isClassGuid(classGuid) || processPaths().runtime.empty())
        return std::nullopt;
    return processPaths().runtime / "devices" / std::string(classGuid);
}

std::optional<std::filesystem::path> privateDeviceClassFolder(std::string_view classGuid)
{
    auto folder = deviceClassFolder(classGuid);
    if (!folder || !isPrivateFolder(folder->parent_path()) || !isPrivateFolder(*folder))
        return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> ensureDeviceClassFolder(std::string_view classGuid)
{
    auto folder = deviceClassFolder(classGuid);
    // The parent comes first because the class folder is made inside it.
    if (!folder || !ensurePrivateFolder(folder->parent_path()) || !ensurePrivateFolder(*folder))
        return std::nullopt;
    return folder;
}

} // namespace platform
