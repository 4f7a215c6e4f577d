// The program tavelnor as a user starts it: offscreen, in a private home and XDG tree.

#include "application/HemlarkApp.h"
#include "system/NamedLock.h"
#include "system/PipeClient.h"

#include "app/tests/application/AppPaths.h"
#include "document/DocumentFixtures.h"
#include "testing/ChildProcess.h"
#include "testing/FileBytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The environment of a private start: nothing of the user's own folders is reachable.
std::vector<std::string> PrivateEnvironment(const platform::Paths& paths)
{
    // The home folder is made here, while the data folder below is just named and left to the
    // program.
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
    // Waits 20 seconds at most, 400 tries of 50 milliseconds.
    for (int i = 0; i < 400; ++i) {
        // The file check comes first as the cheap one; a socket file by itself does not prove that
        // somebody listens.
        if (fs::exists(socket) && platform::isPipePresent(SINGLE_INSTANCE_NAME))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The program's test channel: the state it reports, and a command for it.
class TestChannel {
public:
    explicit TestChannel(fs::path folder) : m_folder(std::move(folder)) { fs::create_directories(m_folder); }
    // Has to be in the environment before the program starts, since a running process cannot be
    // given it later.
    std::string Variable() const { return "TAVELNOR_TEST_CHANNEL=" + m_folder.string(); }

    std::string State() const
    {
        // A file that is not there yet gives an empty text and no error, so polling may begin
        // before the program has written anything.
        std::ifstream in(m_folder / "state");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Whether the state came to hold this within a few seconds.
    bool AwaitState(const std::string& expected) const
    {
        // Up to 200 tries of 25 milliseconds, 5 seconds in all. The whole text has to match, so a
        // half-written state just means another try.
        for (int i = 0; i < 200 && State() != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return State() == expected;
    }
    void Command(const std::string& command) const
    {
        const fs::path written = m_folder / "command.new";
        // The stream is a temporary and is closed at the end of this statement, so the text is
        // complete before the rename. The rename then makes it appear under its real name in one
        // step, and the program cannot read half a command.
        std::ofstream(written) << command;
        fs::rename(written, m_folder / "command");
    }

private:
    fs::path m_folder;
};

} // namespace

TEST(ProgramProcess, ADesignOnTheCommandLineOpensAndASecondStartRestoresTheMinimisedFirst)
{
    // Also points this process at the tree the child gets, so the pipe and lock names used here
    // lead to the child's own.
    ScopedAppPaths paths("ProgramProcessChannel");
    auto environment = PrivateEnvironment(paths.paths());
    const TestChannel channel(paths.paths().temporary / "channel");
    environment.push_back(channel.Variable());
    // The blank in the name shows that the path arrives as one argument.
    const fs::path design = paths.paths().temporary / "small hoop.svd";
    testing_support::writeBytes(design, document_test::Svd(42));
    const std::string program = ChildProcess::binaryFolder() + "/tavelnor";

    ChildProcess first;
    ASSERT_TRUE(first.start(program, {design.string()}, environment));
    ASSERT_TRUE(WaitForListening(*platform::pipePath(SINGLE_INSTANCE_NAME)));
    // Only the digit after this prefix changes during the test, so each wait also confirms that
    // the title and hoop are still those of the first design.
    const std::string shown = "title=small hoop.svd - Tavelnor\nhoop=42\nminimized=";
    EXPECT_TRUE(channel.AwaitState(shown + "0\n")) << channel.State();

    channel.Command("minimize");
    // The minimised state must be seen before the second start. Otherwise the final wait for 0
    // could be met by the state from before the command.
    ASSERT_TRUE(channel.AwaitState(shown + "1\n")) << channel.State();
    ChildProcess second;
    ASSERT_TRUE(second.start(program, {}, environment));
    // The second process ends with 0 after handing over; it opens no window of its own that would
    // have to be closed.
    EXPECT_EQ(second.wait(), 0);
    EXPECT_TRUE(channel.AwaitState(shown + "0\n")) << channel.State();

    ASSERT_EQ(::kill(first.pid(), SIGTERM), 0);
    // An exit code of 0 shows that the program handled the signal and left by its normal end, not
    // that the signal killed it.
    EXPECT_EQ(first.wait(), 0);
}

TEST(ProgramProcess, ASecondStartIsAnsweredAndSigtermEndsPolitely)
{
    ScopedAppPaths paths("ProgramProcess");
    const auto environment = PrivateEnvironment(paths.paths());
    const std::string program = ChildProcess::binaryFolder() + "/tavelnor";
    // Taken before the start, so that the same path can be checked again after the program has
    // removed its socket.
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
    // Taking the lock without waiting works only if the ended process let go of it.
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
    // The folder keeps the lock file from being opened, so the program cannot tell whether it is
    // first or second. It ends with 1, which a caller can tell from the 0 of an ordinary second
    // start.
    EXPECT_EQ(start.wait(), 1);
}
