/*
 * Checks how a device class GUID becomes a folder name and how that folder is created. Text is
 * accepted only in the braced GUID form, in upper or lower case, so neither slashes nor dots get
 * into the path.
 */
#include "system/DeviceFolder.h"

#include "system/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

TEST(DeviceFolder, ClassFoldersAreNamedByWellFormedGuidsOnly)
{
    struct Case {
        const char* text;
        bool valid;
    } const cases[] = {
        {"{54A49E03-3C05-4EC0-80A0-63F21C214296}", true},
        {"{54a49e03-3c05-4ec0-80a0-63f21c214296}", true},
        {"54A49E03-3C05-4EC0-80A0-63F21C214296", false},
        {"{54A49E03-3C05-4EC0-80A0-63F21C21429G}", false},
        {"{54A49E03-3C05-4EC0-80A0-63F21C2142961}", false},
        {"{../../../../../../../../../../../etc}", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isClassGuid(c.text), c.valid);
        EXPECT_EQ(deviceClassFolder(c.text).has_value(), c.valid);
    }
}

TEST(DeviceFolder, IsMadePrivateUnderTheRuntimeFolder)
{
    const char* guid = "{00000000-0000-0000-0000-000000000001}";
    const auto folder = ensureDeviceClassFolder(guid);
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, processPaths().runtime / "devices" / guid);
    // lstat looks at the entry itself, so a link would not pass with its target's mode. The mask
    // drops the file type bits and leaves 0700, access for the owner alone.
    struct stat st {};
    ASSERT_EQ(::lstat(folder->c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
