// The main of every test binary: offscreen Qt, and a private tree of folders for this process.

#include "system/Paths.h"
#include "testing/TestFolders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class FoldersEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        auto paths = platform::Paths::underRoot(testing_support::testRoot());
        ASSERT_TRUE(paths) << "cannot make the test folders";
        platform::setProcessPaths(*paths);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(testing_support::testRoot(), ec);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Test discovery runs the binaries outside CTest's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new FoldersEnvironment);
    return RUN_ALL_TESTS();
}
