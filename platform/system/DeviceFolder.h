#pragma once
// Where the devices of a device-interface class live: one Unix socket per device in
// <runtime>/devices/<class GUID>/, served by whatever stands in for the device (the machine
// simulator).

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Whether text is a GUID in braces, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex digits).
bool isClassGuid(std::string_view classGuid);

// The class's folder under the process's runtime folder; nothing for a malformed GUID.
std::optional<std::filesystem::path> deviceClassFolder(std::string_view classGuid);

// The folder when it and its parent are private to the user (Paths.h: isPrivateFolder); a
// client reaches no device through a folder that others could have put it in.
std::optional<std::filesystem::path> privateDeviceClassFolder(std::string_view classGuid);

// The folder, made private (0700) with its parent when missing; nothing when it cannot be.
std::optional<std::filesystem::path> ensureDeviceClassFolder(std::string_view classGuid);

} // namespace platform
