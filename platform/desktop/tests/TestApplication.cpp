// One QApplication for every test of the binary, made once the test main has chosen the
// offscreen platform. Test binaries that use widgets compile this file.

#include "desktop/ImageAllocation.h"
#include "system/Paths.h"
#include "testing/TestFolders.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Qt and the font configuration keep their runtime, cache and settings files in the
        // test's own folders, never in the user's.
        const auto root = testing_support::testRoot() / "xdg";
        std::filesystem::create_directories(root);
        const struct {
            const char* variable;
            const char* folder;
        } folders[] = {{"XDG_RUNTIME_DIR", "runtime"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_CONFIG_HOME", "config"},
            {"XDG_DATA_HOME", "data"}};
        for (const auto& f : folders) {
            const auto path = root / f.folder;
            ASSERT_TRUE(platform::ensurePrivateFolder(path));
            setenv(f.variable, path.c_str(), 1);
        }
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        platform::setImageAllocationLimit();
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "tavelnor-tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_application
    = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
