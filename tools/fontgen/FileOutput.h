#pragma once
// Writing the generated files.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace fontgen {

// Creates or replaces the file; throws when a write fails.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteFile(const std::filesystem::path& path, std::string_view text);

} // namespace fontgen
