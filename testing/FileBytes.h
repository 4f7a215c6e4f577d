#pragma once
// Writing fixture files for tests and reading back what was written.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

// Creates or replaces the file at path with exactly these bytes; throws when it cannot.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// The bytes of the file at path; empty when it cannot be read.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

} // namespace testing_support
