// The program tavelnor as a user starts it: offscreen, in a private home and XDG tree.

#include "application/HemlarkApp.h"
#include "system/NamedLock.h"
#include "system/PipeClient.h"

#include "app/tests/application/AppPaths.h"
#include "testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The environment of a private start: nothing of the user's own folders is reachable.
std::vector<std::string> PrivateEnvironment(const platform::Paths& paths)
{
    const fs::path home = paths.temporary / "home";
    fs::create_directories(home);
    return {
        "HOME=" + home.string(),
        "XDG_RUNTIME_DIR=" + paths.runtime.string(),
        "XDG_CONFIG_HOME=" + paths.settings.string(),
        "XDG_DATA_HOME=" + (paths.temporary / "data").string(),
        "XDG_DOCUMENTS_DIR=" + paths.documents.string(),
        "XDG_DESKTOP_DIR=" + paths.desktop.string(),
        "TMPDIR=" + paths.temporary.string(),
        "QT_QPA_PLATFORM=offscreen",
        "TAVELNOR_LIBRARY_FOLDER=" + (fs::path(TAVELNOR_FIXTURE_LIBRARIES) / "ferrydesk").string(),
    };
}

// The first instance listens once its window is shown.
bool WaitForListening(const fs::path& socket)
{
    for (int i = 0; i < 400; ++i) {
        if (fs::exists(socket) && platform::isPipePresent(SINGLE_INSTANCE_NAME))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

TEST(ProgramProcess, ASecondStartIsAnsweredAndSigtermEndsPolitely)
{
    ScopedAppPaths paths("ProgramProcess");
    const auto environment = PrivateEnvironment(paths.paths());
    const std::string program = ChildProcess::binaryFolder() + "/tavelnor";
    const fs::path socket = *platform::pipePath(SINGLE_INSTANCE_NAME);

    ChildProcess first;
    ASSERT_TRUE(first.start(program, {}, environment));
    ASSERT_TRUE(WaitForListening(socket));

    ChildProcess second;
    ASSERT_TRUE(second.start(program, {}, environment));
    EXPECT_EQ(second.wait(), 0);

    ASSERT_EQ(::kill(first.pid(), SIGTERM), 0);
    EXPECT_EQ(first.wait(), 0);
    EXPECT_FALSE(fs::exists(socket));
    EXPECT_TRUE(platform::NamedLock(SINGLE_INSTANCE_NAME).acquire(platform::Milliseconds::zero()));
    // The defaults went into the private store, and the working folder was made there.
    EXPECT_TRUE(fs::exists(paths.paths().settings / "Sorvel/Tavelnor"));
    EXPECT_TRUE(fs::is_directory(paths.paths().documents / "Ormbench"));
}

TEST(ProgramProcess, ALockThatCannotBeUsedEndsWithCodeOne)
{
    ScopedAppPaths paths("ProgramProcessLock");
    auto environment = PrivateEnvironment(paths.paths());
    // A folder where the lock file should be.
    fs::create_directory(paths.paths().runtime / (std::string(SINGLE_INSTANCE_NAME) + ".lock"));
    ChildProcess start;
    ASSERT_TRUE(start.start(ChildProcess::binaryFolder() + "/tavelnor", {}, environment));
    EXPECT_EQ(start.wait(), 1);
}
