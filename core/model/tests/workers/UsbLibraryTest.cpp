#include "model/workers/UsbLibrary.h"

#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

fs::path BinaryFolder()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

TEST(UsbLibrary, BindsOnlyALibraryWithAllTwentyExports)
{
    if (GetUsbLibrary())
        GTEST_SKIP() << "an earlier test of this process bound the library";
    // Nothing in the program's folder of a test, and a library by that name that lacks them.
    EXPECT_FALSE(LoadUsbLibrary());
    const auto folder = testing_support::freshFolder("library");
    std::error_code ec;
    fs::copy_file(BinaryFolder() / "libplatform-system.so", folder / CORDHATCH_LIBRARY, ec);
    ASSERT_FALSE(ec) << ec.message();
    SetUsbLibraryFolder(folder);
    EXPECT_FALSE(LoadUsbLibrary());
    EXPECT_EQ(GetUsbLibrary(), nullptr);

    if (!fs::exists(BinaryFolder() / CORDHATCH_LIBRARY))
        GTEST_SKIP() << "the library is built beside the tests";
    SetUsbLibraryFolder(BinaryFolder());
    ASSERT_TRUE(LoadUsbLibrary());
    const tagMachineLinkExports* bound = GetUsbLibrary();
    ASSERT_NE(bound, nullptr);
    EXPECT_NE(bound->GlobalHeapFree, nullptr);
    EXPECT_NE(bound->RegisterMachineDeviceNotification, nullptr);
    // Bound once: a later folder changes nothing.
    SetUsbLibraryFolder(folder);
    EXPECT_TRUE(LoadUsbLibrary());
    EXPECT_EQ(GetUsbLibrary(), bound);
}

} // namespace
