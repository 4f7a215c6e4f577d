/*
 * Checks how the program's folders are derived from the environment, and when a runtime folder is
 * accepted as private. ScopedEnv changes a variable for one scope, and RuntimeFallback uses it to
 * remove the session folder and to point TMPDIR at a fresh folder. Its tests first put something
 * at the fallback path, or nothing, and then ask paths() for a result. A refused runtime folder
 * leaves the whole result empty.
 */
#include "system/Paths.h"
#include "testing/TestFolders.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Paths;

namespace {

// Sets or unsets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // Copied at once, because a later setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            m_saved = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_saved)
            ::setenv(m_name, m_saved->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Not copied, so the name must outlive this object; the tests pass string literals.
    const char* m_name;
    // Empty means the variable was unset, which differs from set to an empty text and is restored
    // differently.
    std::optional<std::string> m_saved;
};

// No login session: the runtime folder falls back to <temporary>/tavelnor-<uid>.
class RuntimeFallback : public ::testing::Test {
protected:
    // Members are built in this order: the runtime path and TMPDIR both need this folder.
    fs::path temporary = testing_support::freshFolder("paths");
    fs::path runtime = temporary / ("tavelnor-" + std::to_string(::getuid()));
    ScopedEnv noSession{"XDG_RUNTIME_DIR", nullptr};
    ScopedEnv tmp{"TMPDIR", temporary.c_str()};

    std::optional<Paths> paths() { return Paths::fromEnvironment("/opt/tavelnor/bin"); }
};

} // namespace

TEST_F(RuntimeFallback, CreatesAPrivateFolderNamedForTheUser)
{
    const auto p = paths();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->runtime, runtime);
    // lstat does not follow links, so a link to a folder would fail the check below.
    struct stat st {};
    ASSERT_EQ(::lstat(runtime.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(paths()) << "an existing private folder is taken as it is";
}

TEST_F(RuntimeFallback, RefusesALinkEvenToAPrivateFolder)
{
    // The target passes the private check by itself, so the link is the one reason left to refuse
    // it.
    const fs::path target = temporary / "elsewhere";
    ASSERT_TRUE(platform::ensurePrivateFolder(target));
    fs::create_directory_symlink(target, runtime);
    EXPECT_FALSE(paths());
}

TEST_F(RuntimeFallback, RefusesAFolderOfAnyOtherMode)
{
    // Modes that are too open and one that is too strict: 0701 merely lets others pass through,
    // and 0500 takes the owner's write right. Nothing but exactly 0700 will do.
    for (const mode_t mode : {0755, 0701, 0770, 0500}) {
        SCOPED_TRACE(mode);
        fs::remove_all(runtime);
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        // mkdir's mode is reduced by the umask, so chmod sets the exact one.
        ASSERT_EQ(::chmod(runtime.c_str(), mode), 0);
        EXPECT_FALSE(paths());
    }
}

TEST_F(RuntimeFallback, RefusesAFileInItsPlace)
{
    std::ofstream(runtime) << "x";
    EXPECT_FALSE(paths());
}

TEST_F(RuntimeFallback, RefusesAFolderOfAnotherUser)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can make a folder owned by another user";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    // The mode stays 0700, so the owner is the one thing wrong with the folder.
    ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(paths());
}

TEST(Paths, SessionRuntimeFolderIsUsedAsGiven)
{
    const fs::path session = testing_support::freshFolder("session");
    // Made private explicitly, since a session folder open to others is passed over for the
    // fallback.
    ASSERT_EQ(::chmod(session.c_str(), 0700), 0);
    ScopedEnv runtime("XDG_RUNTIME_DIR", session.c_str());
    const auto p = Paths::fromEnvironment("/opt/tavelnor/bin");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->runtime, session);
}

TEST_F(RuntimeFallback, TakesThePlaceOfASessionFolderThatIsNotPrivate)
{
    const fs::path session = testing_support::freshFolder("session");
    const fs::path target = temporary / "private";
    ASSERT_TRUE(platform::ensurePrivateFolder(target));
    const fs::path link = temporary / "link";
    fs::create_directory_symlink(target, link);
    // Each folder fails one condition: its mode, being a link, or existing at all. The fallback
    // must then be used instead of giving up.
    const struct {
        const char* name;
        fs::path folder;
        mode_t mode;
    } cases[] = {{"open to others", session, 0755}, {"a link", link, 0700}, {"missing", temporary / "none", 0700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The link and the missing folder are left alone: chmod would follow the link to its
        // target and would fail on a path that does not exist.
        if (c.folder == session) {
            ASSERT_EQ(::chmod(session.c_str(), c.mode), 0);
        }
        // Lives for one round and then restores the unset state that the fixture made.
        ScopedEnv given("XDG_RUNTIME_DIR", c.folder.c_str());
        const auto p = paths();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->runtime, runtime);
    }
}

TEST(Paths, DataFilesLieBesideTheProgramFolder)
{
    const fs::path session = testing_support::freshFolder("session");
    ScopedEnv runtime("XDG_RUNTIME_DIR", session.c_str());
    // Three spellings of one folder. With the trailing slash, parent_path alone would give bin
    // itself, and DataFiles would land inside it; the dot segment would stay in the result.
    for (const char* program : {"/opt/tavelnor/bin", "/opt/tavelnor/bin/", "/opt/tavelnor/./bin"}) {
        SCOPED_TRACE(program);
        const auto p = Paths::fromEnvironment(program);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->dataFiles, fs::path("/opt/tavelnor/DataFiles"));
    }
}

TEST(Paths, UnderRootMakesEveryFolder)
{
    const fs::path root = testing_support::freshFolder("root");
    const auto p = Paths::underRoot(root);
    ASSERT_TRUE(p);
    // Each folder must exist already and lie directly under the root, so nothing reaches the real
    // user's folders.
    for (const fs::path* f : {&p->program, &p->dataFiles, &p->commonData, &p->documents, &p->desktop,
                              &p->temporary, &p->settings, &p->runtime}) {
        SCOPED_TRACE(f->string());
        EXPECT_TRUE(fs::is_directory(*f));
        EXPECT_EQ(f->parent_path(), root);
    }
}
