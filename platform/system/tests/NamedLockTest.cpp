/*
 * Checks a lock known by name that excludes threads as well as processes, using a lock file in the
 * runtime folder. A successful acquire returns a hold, and dropping the hold releases the lock.
 * Timed waits run against a virtual clock, so they need no real delay, while waits without a limit
 * depend on a real release by another thread or by the death of a process.
 */
#include "system/NamedLock.h"

#include "system/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

TEST(NamedLock, ThreadsExcludeEachOtherAndTimedWaitsPollTheClock)
{
    // Sleeps move this clock forward, so the 2000 ms wait below costs no real time.
    VirtualClock clock;
    ScopedClock scoped(clock);
    const NamedLock lock("test-threads");
    auto held = lock.acquire(WAIT_FOREVER);
    ASSERT_TRUE(held);

    std::optional<NamedLock::Hold> other;
    // Joined at once, so other can be read without a lock. A hold taken on that thread outlives
    // it.
    std::thread([&] { other = lock.acquire(Milliseconds(2000)); }).join();
    EXPECT_FALSE(other);
    EXPECT_GE(clock.elapsed(), Milliseconds(2000));
    EXPECT_GT(clock.sleepCount(), 1u);
    // The holder's own second acquisition is another description: it waits like anyone else.
    EXPECT_FALSE(lock.acquire(Milliseconds(0)));

    held.reset();
    std::thread([&] { other = lock.acquire(Milliseconds(0)); }).join();
    EXPECT_TRUE(other);
}

TEST(NamedLock, AWaitWithoutLimitEndsWhenTheHolderLetsGo)
{
    const NamedLock lock("test-forever");
    auto held = lock.acquire(WAIT_FOREVER);
    ASSERT_TRUE(held);
    std::atomic<bool> acquired{false};
    // The waiter may try before or after the release; in either order it must end up with the
    // lock.
    std::thread waiter([&] { acquired = lock.acquire(WAIT_FOREVER).has_value(); });
    held.reset();
    waiter.join();
    EXPECT_TRUE(acquired);
}

TEST(NamedLock, AnotherProcessHoldsItUntilItDies)
{
    const NamedLock lock("test-process");
    const std::string path = (processPaths().runtime / "test-process.lock").string();
    // Carries one byte from the child once it has tried for the lock.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls here: the lock taken as the class takes it.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        struct flock region {};
        // Start and length stay zero, which covers the whole file. The lock belongs to the open
        // file description, so it lasts as long as the child keeps fd open.
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;
        const char ok = (fd >= 0 && ::fcntl(fd, F_OFD_SETLKW, &region) == 0) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has reported. Without this the parent could reach the lock first.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    {
        VirtualClock clock;
        ScopedClock scoped(clock);
        EXPECT_FALSE(lock.acquire(Milliseconds(500)));
    }
    ::kill(child, SIGKILL);
    // Reaping the child makes sure that it has exited, and its descriptor has closed, before the
    // lock is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(lock.acquire(WAIT_FOREVER));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(NamedLock, NamesArePlainFileNames)
{
    for (const char* bad : {"", ".", "..", "a/b", "../escape"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NamedLock(bad).acquire(Milliseconds(0)));
    }
}

TEST(NamedLock, AHeldLockIsBusyAndAnUnusableOneSaysSo)
{
    const NamedLock lock("test-failure");
    auto held = lock.acquire(Milliseconds(0));
    ASSERT_TRUE(held);
    // Set to the opposite of the expected value, so the check proves that acquire wrote it.
    NamedLock::Failure failure = NamedLock::Failure::Unusable;
    EXPECT_FALSE(lock.acquire(Milliseconds(0), &failure));
    EXPECT_EQ(failure, NamedLock::Failure::Busy);

    // A folder in the lock file's place, and a name that is no plain file name.
    std::filesystem::create_directory(processPaths().runtime / "test-folder.lock");
    for (const char* name : {"test-folder", "a/b"}) {
        SCOPED_TRACE(name);
        failure = NamedLock::Failure::Busy;
        EXPECT_FALSE(NamedLock(name).acquire(Milliseconds(0), &failure));
        EXPECT_EQ(failure, NamedLock::Failure::Unusable);
    }
}
