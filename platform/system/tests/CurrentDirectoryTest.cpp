/*
 * Checks that CurrentDirectoryScope returns to the folder that was current at its construction,
 * even after the working directory has changed inside the block.
 */
#include "system/CurrentDirectory.h"

#include "testing/TestFolders.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(CurrentDirectory, TheScopeRestoresTheFolderItFound)
{
    const auto folder = testing_support::freshFolder("CurrentDirectoryScope");
    std::filesystem::create_directory(folder / "inner");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        const platform::CurrentDirectoryScope scope;
        std::filesystem::current_path(folder / "inner");
    }
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder));
    // The working directory belongs to the whole process, so later tests need it put back.
    std::filesystem::current_path(before);
}
