/*
 * Checks the two ways a file counts as hidden: a name that starts with a dot, or a line in the
 * folder's .hidden list. Tests write that list byte for byte, call isHidden or setHidden, and
 * compare the list's exact text afterwards.
 */
#include "system/HiddenFiles.h"

#include "system/FileRead.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string List(const fs::path& folder)
{
    const auto bytes = testing_support::readBytes(folder / ".hidden");
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(HiddenFiles, ADotNameOrAListedNameIsHidden)
{
    const fs::path folder = testing_support::freshFolder("HiddenRead");
    // The name "on" is the start of the listed "one", so a match has to cover a whole line.
    testing_support::writeBytes(folder / ".hidden", {'o', 'n', 'e', '\n', 't', 'w', 'o'}); // no last newline
    const struct {
        const char* name;
        bool hidden;
    } cases[] = {{".dot", true}, {"one", true}, {"two", true}, {"on", false}, {"three", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::isHidden(folder / c.name), c.hidden);
    }
}

TEST(HiddenFiles, SetHiddenAddsANameOnceAndKeepsTheOthers)
{
    const fs::path folder = testing_support::freshFolder("HiddenWrite");
    ASSERT_TRUE(platform::setHidden(folder / "first"));
    EXPECT_EQ(List(folder), "first\n");
    // This list has no final newline, so the next name must be preceded by one, or the two would
    // join as "keptsecond".
    testing_support::writeBytes(folder / ".hidden", {'k', 'e', 'p', 't'});
    ASSERT_TRUE(platform::setHidden(folder / "second"));
    ASSERT_TRUE(platform::setHidden(folder / "second"));
    EXPECT_EQ(List(folder), "kept\nsecond\n");
    EXPECT_TRUE(platform::setHidden(folder / ".dot")); // hidden by its name, not listed
    EXPECT_EQ(List(folder), "kept\nsecond\n");

    // A list that cannot be read is not replaced.
    const fs::path odd = testing_support::freshFolder("HiddenOdd");
    // A folder in the list's place cannot be read as a file, whatever the user's rights.
    fs::create_directory(odd / ".hidden");
    EXPECT_FALSE(platform::setHidden(odd / "name"));
    EXPECT_TRUE(fs::is_directory(odd / ".hidden"));
}
