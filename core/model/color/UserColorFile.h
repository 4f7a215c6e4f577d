#pragma once
// The user's own colours, "UserDef.clr" in Documents/"Tavelnor": a 32-bit record count, at most
// 80, then that many 40-byte thread records in list order.

#include "model/color/ColorData.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

constexpr int CUSTOM_COLOR_MAX = 80;

// Documents + "Tavelnor/UserDef.clr"; empty when there is no Documents folder.
std::filesystem::path GetUserColorFilePath();

// The colours of the file's bytes; false (colours empty) when a record is short. Fewer than 4
// bytes and a count above 80 give an empty list and true.
bool ParseUserColors(std::span<const std::uint8_t> bytes, std::vector<tagColorData>& colors);

// False (colours empty) when the file cannot be read or a record is short. A file of fewer
// than 4 bytes and a count above 80 give an empty list and true.
bool ReadUserColors(const std::filesystem::path& path, std::vector<tagColorData>& colors);

// 0 written, -1 failed. The file is replaced as a whole: a failed write leaves the old one.
int WriteUserColors(const std::filesystem::path& path, std::span<const tagColorData> colors);
