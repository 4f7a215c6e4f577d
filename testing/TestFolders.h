#pragma once
// The private folder tree of the running test process.

#include <filesystem>

namespace testing_support {

// Root of this process's folders: made on first use under $TMPDIR (or /tmp), short enough that
// socket paths below it stay within the 108-byte limit.
const std::filesystem::path& testRoot();

// A fresh, empty folder under the root, for one test's own files.
std::filesystem::path freshFolder(const char* name);

} // namespace testing_support
