/*
 * Walks one process through the loader's outcomes in a fixed order, failures first, because a
 * successful load stays bound for the rest of the process.
 */
#include "model/workers/UsbLibrary.h"

#include "testing/ChildProcess.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(UsbLibrary, BindsOnlyALibraryWithAllTwentyExports)
{
    if (GetUsbLibrary())
        GTEST_SKIP() << "an earlier test of this process bound the library";
    // Nothing in the program's folder of a test, and a library by that name that lacks them.
    EXPECT_FALSE(LoadUsbLibrary());
    const auto folder = testing_support::freshFolder("library");
    std::error_code ec;
    // A genuine shared library under the expected name, so the refusal below comes from its
    // missing exports and not from an absent file.
    fs::copy_file(fs::path(ChildProcess::binaryFolder()) / "libplatform-system.so", folder / CORDHATCH_LIBRARY, ec);
    ASSERT_FALSE(ec) << ec.message();
    SetUsbLibraryFolder(folder);
    EXPECT_FALSE(LoadUsbLibrary());
    EXPECT_EQ(GetUsbLibrary(), nullptr);

    if (!fs::exists(fs::path(ChildProcess::binaryFolder()) / CORDHATCH_LIBRARY))
        GTEST_SKIP() << "the library is built beside the tests";
    SetUsbLibraryFolder(fs::path(ChildProcess::binaryFolder()));
    // The two failed attempts before do not prevent a later success.
    ASSERT_TRUE(LoadUsbLibrary());
    const tagMachineLinkExports* bound = GetUsbLibrary();
    ASSERT_NE(bound, nullptr);
    EXPECT_NE(bound->GlobalHeapFree, nullptr);
    EXPECT_NE(bound->RegisterMachineDeviceNotification, nullptr);
    // Bound once: a later folder changes nothing.
    SetUsbLibraryFolder(folder);
    // That folder holds the library without the exports, so loading from it again would fail;
    // success shows that the existing binding is kept.
    EXPECT_TRUE(LoadUsbLibrary());
    EXPECT_EQ(GetUsbLibrary(), bound);
}

} // namespace
