#include "libraries/LibraryFolder.h"

#include "system/Paths.h"

namespace {

std::filesystem::path g_libraryFolder;

} // namespace

std::filesystem::path GetLibraryFolder()
{
    return g_libraryFolder.empty() ? platform::processPaths().program : g_libraryFolder;
}

void SetLibraryFolder(const std::filesystem::path& folder)
{
    g_libraryFolder = folder;
}
