#pragma once
// Where the program's loaded libraries lie: beside the program, unless tests name another
// folder. Libraries are always loaded by absolute path.

#include <filesystem>

std::filesystem::path GetLibraryFolder();
// Empty goes back to the program's folder.
void SetLibraryFolder(const std::filesystem::path& folder);
