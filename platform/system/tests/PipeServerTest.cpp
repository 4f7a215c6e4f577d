/*
 * Checks named pipes built on Unix domain sockets, where one connection carries one delivery and
 * its end marks the end of the data. A server listens under a name, a client connects by that
 * name, writes and finishes, and the server accepts the connection and reads it to the end under a
 * size and a time limit. Other tests cover who may reach the socket file, what happens to files
 * already at its path, and how waits end. PipeWaitTest replaces the clock, so long timeouts pass
 * without real delay.
 */
#include "system/PipeServer.h"

#include "system/Event.h"
#include "system/Paths.h"
#include "system/PipeClient.h"
#include "system/PipeConnection.h"
#include "system/SocketPeer_p.h"
#include "system/SocketAddress_p.h"
#include "testing/TestFolders.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace platform;

namespace {

constexpr Milliseconds IDLE = 5000ms;

std::vector<std::uint8_t> Pattern(std::size_t size)
{
    // Byte i is i * 7 + 3 modulo 256: 3, 10, 17 and so on, with byte 37 wrapping to 6. The
    // sequence repeats after 256 bytes and not sooner, so lost or swapped pieces are likely to
    // show.
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 7 + 3);
    return bytes;
}

// Waits (without a time limit) for the next client of the server.
std::unique_ptr<PipeConnection> NextClient(PipeServer& server)
{
    // accept is tried first and gives null when it has no client to return; poll then sleeps until
    // the listening socket is readable, so the loop does not spin.
    for (;;) {
        if (auto client = server.accept())
            return client;
        pollfd p{server.fd(), POLLIN, 0};
        ::poll(&p, 1, -1);
    }
}

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat st {};
    // A missing file gives 0, which matches none of the modes the tests expect.
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A socket file with nobody listening, as a server that died leaves it.
void LeaveStaleSocket(const std::filesystem::path& path)
{
    ASSERT_TRUE(ensurePrivateFolder(path.parent_path()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const auto address = unixSocketAddress(path);
    ASSERT_TRUE(address);
    // bind creates the socket file, and closing the descriptor does not remove it. As listen was
    // never called, a connection to it is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    ::close(fd);
}

TEST(PipeServer, CarriesOneDeliveryPerConnection)
{
    auto server = PipeServer::listen("CarriesOne");
    ASSERT_TRUE(server);
    const auto sent = Pattern(3'000'000); // more than a socket buffer holds
    // The write cannot finish until the other side reads, so the client needs a thread of its own.
    std::thread client([&] {
        auto connection = connectToPipe("CarriesOne");
        ASSERT_TRUE(connection);
        EXPECT_TRUE(connection->writeAll(sent, nullptr, IDLE));
        connection->finish();
    });
    auto connection = NextClient(*server);
    std::vector<std::uint8_t> received;
    // The limit is 64 MiB, well above the 3,000,000 bytes sent.
    EXPECT_EQ(connection->readToEnd(received, 64u << 20, nullptr, IDLE), PipeReadResult::Complete);
    client.join();
    EXPECT_EQ(received, sent);
}

TEST(PipeServer, SocketAndFolderAreForThisUserOnly)
{
    auto server = PipeServer::listen("Private");
    ASSERT_TRUE(server);
    const auto path = pipePath("Private");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent_path(), processPaths().runtime / "pipes");
    EXPECT_EQ(ModeOf(*path), mode_t(0600));
    EXPECT_EQ(ModeOf(path->parent_path()), mode_t(0700));
    // Ending the server must also remove its socket file.
    server.reset();
    EXPECT_FALSE(std::filesystem::exists(*path));
}

TEST(PipeServer, ProbeConnectsAndClosesAtOnce)
{
    EXPECT_FALSE(isPipePresent("Probed"));
    auto server = PipeServer::listen("Probed");
    ASSERT_TRUE(server);
    EXPECT_TRUE(isPipePresent("Probed"));
    // The probe was a real connection, so the server still finds it in its queue and must read it
    // as an empty delivery, not as an error.
    auto connection = NextClient(*server);
    std::vector<std::uint8_t> received;
    EXPECT_EQ(connection->readToEnd(received, 1024, nullptr, IDLE), PipeReadResult::Complete);
    EXPECT_TRUE(received.empty());
}

TEST(PipeServer, ReplacesAStaleSocketButNotALiveOne)
{
    const auto path = pipePath("Stale");
    ASSERT_TRUE(path);
    LeaveStaleSocket(*path);
    EXPECT_FALSE(isPipePresent("Stale"));
    auto server = PipeServer::listen("Stale");
    ASSERT_TRUE(server);
    EXPECT_TRUE(isPipePresent("Stale"));
    // The refused second server must not remove the file of the first; the next check connects
    // again to prove it.
    EXPECT_FALSE(PipeServer::listen("Stale"));
    EXPECT_TRUE(isPipePresent("Stale"));

    // An ordinary file is not a stale socket, so it blocks the name and must be kept.
    const auto file = pipePath("NotASocket");
    { std::ofstream(*file) << "x"; }
    EXPECT_FALSE(PipeServer::listen("NotASocket"));
    EXPECT_TRUE(std::filesystem::exists(*file));
}

TEST(PipeServer, LeavesASuccessorsSocketAlone)
{
    auto first = PipeServer::listen("Successor");
    ASSERT_TRUE(first);
    const auto path = pipePath("Successor");
    // Removing the file by hand frees the path while the first server still runs, so a second one
    // can bind there.
    ASSERT_TRUE(std::filesystem::remove(*path));
    auto second = PipeServer::listen("Successor");
    ASSERT_TRUE(second);
    // The path now belongs to the second server. The first must notice this and not delete the
    // file as it ends.
    first.reset();
    EXPECT_TRUE(isPipePresent("Successor"));
}

TEST(PipeServer, RefusesNamesThatAreNotOneFileName)
{
    for (const char* name : {"", ".", "..", "a/b", "/abs"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(pipePath(name));
        EXPECT_FALSE(PipeServer::listen(name));
    }
    // One valid file name, but longer than the path field of a Unix socket address can hold.
    EXPECT_FALSE(pipePath(std::string(200, 'n')));
}

TEST(PipeServer, ReadStopsAtTheLimit)
{
    auto server = PipeServer::listen("Limited");
    ASSERT_TRUE(server);
    // Connecting and writing before the accept works on one thread, because the connection waits
    // in the listen queue and 1001 bytes fit into the socket buffer.
    auto client = connectToPipe("Limited");
    ASSERT_TRUE(client);
    const auto sent = Pattern(1001);
    ASSERT_TRUE(client->writeAll(sent, nullptr, IDLE));
    client->finish();
    auto connection = NextClient(*server);
    std::vector<std::uint8_t> received;
    EXPECT_EQ(connection->readToEnd(received, 1000, nullptr, IDLE), PipeReadResult::TooLarge);
    // The bytes up to the limit are kept; the 1001st is what makes the delivery too large.
    EXPECT_EQ(received.size(), 1000u);

    auto exact = connectToPipe("Limited");
    ASSERT_TRUE(exact->writeAll(Pattern(1000), nullptr, IDLE));
    // This client stays in scope, so finish is what tells the reader that the data has ended. At
    // exactly 1000 bytes the reader has to see that end to report Complete.
    exact->finish();
    auto second = NextClient(*server);
    received.clear();
    EXPECT_EQ(second->readToEnd(received, 1000, nullptr, IDLE), PipeReadResult::Complete);
}

class PipeWaitTest : public ::testing::Test {
protected:
    // Declared before the object that installs it, so it is still alive when that object is
    // destroyed.
    VirtualClock clock;
    ScopedClock current{clock};
};

TEST_F(PipeWaitTest, AQuietClientTimesOutOrIsStopped)
{
    auto server = PipeServer::listen("Quiet");
    ASSERT_TRUE(server);
    auto client = connectToPipe("Quiet");
    ASSERT_TRUE(client);
    // Ten bytes and no finish: the reader gets data but no end, and has to wait until the limit
    // passes on the virtual clock.
    ASSERT_TRUE(client->writeAll(Pattern(10), nullptr, IDLE));
    auto connection = NextClient(*server);
    std::vector<std::uint8_t> received;
    EXPECT_EQ(connection->readToEnd(received, 1024, nullptr, IDLE), PipeReadResult::TimedOut);
    EXPECT_GE(clock.elapsed(), IDLE);

    // With no time limit, the stop event is what can end this read. An auto-reset event shows
    // whether the read used up the signal.
    Event stop(Event::Reset::Auto);
    stop.set();
    EXPECT_EQ(connection->readToEnd(received, 1024, &stop, WAIT_FOREVER), PipeReadResult::Stopped);
    EXPECT_TRUE(stop.isSet()); // still there for the loop that owns it
}

TEST_F(PipeWaitTest, ConnectingWaitsForTheServerOrTheStop)
{
    // Starts as None, so Missing must have been written by the call.
    PipeConnectError error = PipeConnectError::None;
    EXPECT_FALSE(connectToPipeWithin("Absent", 15000ms, nullptr, &error));
    EXPECT_EQ(error, PipeConnectError::Missing);
    EXPECT_GE(clock.elapsed(), 15000ms);

    // Measured from here, because the first attempt has already moved the clock by at least 15000
    // ms. With the stop set beforehand, the second must end within 1000 ms.
    const auto before = clock.elapsed();
    Event stop(Event::Reset::Manual);
    stop.set();
    EXPECT_FALSE(connectToPipeWithin("Absent", 15000ms, &stop, &error));
    EXPECT_LT(clock.elapsed() - before, 1000ms);

    auto server = PipeServer::listen("Absent");
    EXPECT_TRUE(connectToPipeWithin("Absent", 15000ms, nullptr, &error));
    // The variable still held the outcome of a failed attempt, so a success has to write None.
    EXPECT_EQ(error, PipeConnectError::None);
}

TEST(PipeServer, PeersOfAnotherUserAreRecognised)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to run a peer as another user";
    // A listening socket that any user may reach, so that only the credential check stands.
    const auto folder = testing_support::freshFolder("peer");
    // Another user needs search permission on the folders leading to the socket, and write
    // permission on the socket itself, to connect.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(testing_support::testRoot().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((testing_support::testRoot() / "t").c_str(), 0755), 0);
    const auto path = folder / "s";
    const auto address = unixSocketAddress(path);
    ASSERT_TRUE(address);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
    ASSERT_EQ(::listen(listener, 1), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // do it. Exit codes 2 and 3 tell a failed switch from a failed connect.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
            ::_exit(3);
        char byte = 0;
        (void)!::read(fd, &byte, 1); // until the parent closes
        ::_exit(0);
    }
    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    EXPECT_FALSE(peerIsOwnUser(peer));
    ::close(peer);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 0 confirms that the child did change user and connect, so the refusal above was
    // about its identity.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(listener);

    int pair[2];
    // Both ends belong to this process, so the same check must accept them.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(peerIsOwnUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
}

} // namespace
