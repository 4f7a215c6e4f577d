#pragma once
// Writing fixture files for tests.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

// Creates or replaces the file at path with exactly these bytes; throws when it cannot.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace testing_support
