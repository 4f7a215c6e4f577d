#pragma once
// What a shared library built here exports.

#include <set>
#include <string>

namespace testing_support {

// The names the library defines in its dynamic symbol table (global and weak).
std::set<std::string> DefinedDynamicSymbols(const std::string& path);

} // namespace testing_support
