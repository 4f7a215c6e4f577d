#pragma once
// The data files the build makes, where the program finds them: the folder beside bin/.

#include <filesystem>

namespace testing_support {

std::filesystem::path builtDataFiles();

} // namespace testing_support
