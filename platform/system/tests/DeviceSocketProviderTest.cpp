/*
 * Checks the provider that reaches devices through Unix sockets in a folder for each class.
 * TestDevice plays the device: it listens under a name and answers requests from a thread of its
 * own, while the test acts as the client through DeviceSocketProvider or through device handles.
 * The tests cover the order of devices, short transfers, devices that vanish or fall silent, and
 * the conditions under which a folder or server is refused. Most need the TestDevice to be
 * listening before they open a connection.
 */
#include "system/DeviceSocketProvider.h"

#include "system/DeviceFolder.h"
#include "system/DeviceInterface.h"
#include "system/DeviceWire.h"
#include "system/Event.h"
#include "system/Paths.h"
#include "system/SocketAddress_p.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Each test has a device class of its own, so that none sees another's sockets.
constexpr const char* ENUMERATION = "{11111111-2222-3333-4444-000000000001}";
constexpr const char* TRANSFERS = "{11111111-2222-3333-4444-000000000002}";
constexpr const char* HANDLES = "{11111111-2222-3333-4444-000000000003}";
constexpr const char* GOING = "{11111111-2222-3333-4444-000000000004}";
constexpr const char* LISTENING = "{11111111-2222-3333-4444-000000000005}";
constexpr const char* SILENT = "{11111111-2222-3333-4444-000000000006}";
constexpr const char* OPEN_FOLDER = "{11111111-2222-3333-4444-000000000007}";
constexpr const char* FOREIGN = "{11111111-2222-3333-4444-000000000008}";

// A device that answers every control request with its tag, takes at most 100 bytes of a
// write and gives at most 300 bytes to a read.
class TestDevice {
public:
    // The socket listens before the constructor returns, so a client can connect at once, even if
    // the thread has not reached its first wait.
    TestDevice(const char* classGuid, const char* name, std::uint8_t tag)
        : m_listener(listenAsDevice(classGuid, name)), m_tag(tag)
    {
        // Without a listener no thread starts, and stop() then finds nothing to join.
        if (m_listener >= 0)
            m_thread = std::thread([this] { serve(); });
    }
    ~TestDevice() { stop(); }

    bool listening() const { return m_listener >= 0; }
    // A silent device takes requests and answers none.
    void setSilent(bool silent) { m_silent = silent; }

    // May be called more than once: a test can stop the device early and the destructor calls this
    // again, when the thread is no longer joinable.
    void stop()
    {
        m_stop.set();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    // Runs on the device's thread and serves all connections in turn. It closes the listener and
    // the remaining connections on its way out, so after stop() has joined the thread the clients'
    // peers are gone.
    void serve()
    {
        std::vector<int> connections;
        for (;;) {
            // Rebuilt on every turn because connections come and go. Item 0 is the stop event,
            // item 1 the listener, and the connections follow from 2.
            std::vector<Waitable> items = {m_stop, Waitable::readable(m_listener)};
            for (int fd : connections)
                items.push_back(Waitable::readable(fd));
            const int ready = waitAny(items, WAIT_FOREVER);
            // Zero is the stop event and a negative result means that the wait gave no item; both
            // end the loop.
            if (ready <= 0)
                break;
            if (ready == 1) {
                connections.push_back(::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC));
                continue;
            }
            // The two fixed items come first, so a ready value of 3 means connections[1].
            const int fd = connections[std::size_t(ready - 2)];
            if (!answer(fd)) {
                ::close(fd);
                // A closed descriptor must leave the list, or the next wait would include a number
                // that may by then belong to another file.
                std::erase(connections, fd);
            }
        }
        for (int fd : connections)
            ::close(fd);
        ::close(m_listener);
    }

    // Handles one request; false tells serve() to drop the connection.
    bool answer(int fd)
    {
        std::array<std::uint8_t, DEVICE_WIRE_MAX_MESSAGE> buffer;
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        // Zero means that the client hung up, a negative value that receiving failed.
        if (got <= 0)
            return false;
        const auto request = decodeDeviceRequest({buffer.data(), std::size_t(got)});
        if (!request)
            return false;
        // Returning true keeps the connection open, so the client has to wait for its time-out and
        // does not see a hang-up.
        if (m_silent)
            return true;
        // A write reports only how many bytes were taken, in moved; control and read replies carry
        // their bytes in data.
        DeviceReply reply{true, {}, 0};
        if (request->kind == DeviceRequest::Kind::Control)
            reply.data.assign(request->size, m_tag);
        else if (request->kind == DeviceRequest::Kind::Write)
            reply.moved = std::uint32_t(std::min<std::size_t>(request->data.size(), 100));
        else
            reply.data.assign(std::min<std::size_t>(request->size, 300), 0x5A);
        const auto message = encodeDeviceReply(*request, reply);
        // MSG_NOSIGNAL turns a vanished client into a failed send; otherwise SIGPIPE could end the
        // whole test process.
        return ::send(fd, message.data(), message.size(), MSG_NOSIGNAL) == ssize_t(message.size());
    }

    int m_listener;
    std::uint8_t m_tag;
    // Set by the test's thread and read by the serving thread, hence atomic.
    std::atomic<bool> m_silent{false};
    // Manual reset keeps the event set after a wait has seen it.
    Event m_stop{Event::Reset::Manual};
    std::thread m_thread;
};

// Sends a control request and returns the first byte of the reply, which is the device's tag. Zero
// means that the request failed, as the tags used here are letters.
std::uint8_t TagOf(DeviceConnection& device)
{
    std::array<std::uint8_t, 4> input{};
    std::array<std::uint8_t, 8> output{};
    return device.control(0x80002004, input, output) ? output[0] : 0;
}

} // namespace

TEST(DeviceSocketProvider, EnumeratesSocketsByNameAndAStaleOneFailsOnlyItsIndex)
{
    // Started in reverse order of name, so that the result can only come from sorting.
    TestDevice c(ENUMERATION, "c-dev", 'c');
    TestDevice b(ENUMERATION, "b-dev", 'b');
    ::close(listenAsDevice(ENUMERATION, "a-stale"));
    std::ofstream(*deviceClassFolder(ENUMERATION) / "a-file") << "not a socket";
    ASSERT_TRUE(b.listening() && c.listening());

    const auto found = DeviceSocketProvider::devices(ENUMERATION);
    // The stale socket is still listed, since its file outlives the listener; the plain file is
    // not.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].filename(), "a-stale");
    DeviceSocketProvider provider;
    // The failure stays with index 0: the devices behind it keep their numbers 1 and 2.
    EXPECT_EQ(provider.open(ENUMERATION, 0), nullptr);
    auto second = provider.open(ENUMERATION, 1);
    auto third = provider.open(ENUMERATION, 2);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(TagOf(*second), 'b');
    EXPECT_EQ(TagOf(*third), 'c');
    EXPECT_EQ(provider.open(ENUMERATION, 3), nullptr);
    EXPECT_EQ(provider.open("{not a guid}", 0), nullptr);
}

TEST(DeviceSocketProvider, TransfersMayMoveFewerBytes)
{
    TestDevice d(TRANSFERS, "dev", 'd');
    auto device = DeviceSocketProvider().open(TRANSFERS, 0);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->control(0x00222004, {}, {})) << "a request without buffers";
    const std::vector<std::uint8_t> block(512, 1);
    // The device takes min(512, 100) bytes, and the caller learns the smaller number.
    EXPECT_EQ(device->write(block), 100u);
    std::vector<std::uint8_t> buffer(512, 0);
    EXPECT_EQ(device->read(buffer), 300u);
    EXPECT_EQ(buffer[299], 0x5A);
    // Only the first 300 bytes were filled; the rest of the buffer is left as it was.
    EXPECT_EQ(buffer[300], 0);
}

TEST(DeviceSocketProvider, SeveralHandlesReachOneDevice)
{
    TestDevice d(HANDLES, "dev", 'd');
    const HANDLE one = openDevice(HANDLES, 0);
    const HANDLE two = openDevice(HANDLES, 0);
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    EXPECT_NE(one, two);
    EXPECT_EQ(TagOf(*lookupDevice(two)), 'd');
    EXPECT_EQ(TagOf(*lookupDevice(one)), 'd');
    EXPECT_TRUE(closeDevice(one));
    EXPECT_FALSE(closeDevice(one));
    EXPECT_EQ(lookupDevice(one), nullptr);
    // Closing one handle leaves the other one's connection working.
    EXPECT_EQ(TagOf(*lookupDevice(two)), 'd');
    EXPECT_TRUE(closeDevice(two));
}

TEST(DeviceSocketProvider, ADeviceThatGoesAwayFailsItsConnections)
{
    TestDevice d(GOING, "dev", 'd');
    auto device = DeviceSocketProvider().open(GOING, 0);
    ASSERT_TRUE(device);
    // stop() returns only after the thread has closed its sockets, so the checks below do not race
    // with it.
    d.stop();
    EXPECT_EQ(TagOf(*device), 0);
    std::vector<std::uint8_t> buffer(512);
    EXPECT_FALSE(device->read(buffer));
    EXPECT_EQ(DeviceSocketProvider().open(GOING, 0), nullptr) << "its socket is stale now";
}

TEST(DeviceSocketProvider, ListeningReplacesAStaleSocketButNotAServedOne)
{
    ::close(listenAsDevice(LISTENING, "dev"));
    // Takes over the name whose listener was closed just above.
    TestDevice d(LISTENING, "dev", 'd');
    EXPECT_TRUE(d.listening());
    // Now a live server answers under the name, so a second listener gets -1 and the first stays.
    EXPECT_EQ(listenAsDevice(LISTENING, "dev"), -1);
    // Refused names: empty, starting with a dot, holding a slash, holding a space.
    for (const char* bad : {"", ".hidden", "a/b", "white space"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(listenAsDevice(LISTENING, bad), -1);
    }
}

TEST(DeviceSocketProvider, ASilentDeviceBreaksTheExchangeAfterTheReplyTimeOut)
{
    TestDevice d(SILENT, "dev", 'd');
    auto device = DeviceSocketProvider().open(SILENT, 0);
    // Opened before the device falls silent, so that only the exchange itself is put to the test.
    ASSERT_TRUE(device);
    d.setSilent(true);
    // With virtual time the reply time-out passes without a real wait and can be compared exactly.
    VirtualClock clock;
    {
        ScopedClock current(clock);
        EXPECT_EQ(TagOf(*device), 0);
    }
    EXPECT_EQ(clock.elapsed(), DEVICE_REPLY_TIMEOUT);
    d.setSilent(false);
    // The old connection stays broken even though the device answers again; only a new one, as
    // below, works.
    EXPECT_EQ(TagOf(*device), 0) << "a late reply could be taken for the next request's";
    auto fresh = DeviceSocketProvider().open(SILENT, 0);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(TagOf(*fresh), 'd');
}

TEST(DeviceSocketProvider, SeesNoDeviceInAClassFolderOthersCouldReach)
{
    TestDevice d(OPEN_FOLDER, "dev", 'd');
    ASSERT_TRUE(d.listening());
    const auto folder = *deviceClassFolder(OPEN_FOLDER);
    // A sibling of the class folder, so the rename stays within one file system.
    const auto moved = folder.parent_path() / "moved";
    const struct {
        const char* name;
        // spoil makes the folder unacceptable and mend undoes it, which lets the next case start
        // from a good folder.
        std::function<void()> spoil, mend;
    } cases[] = {
        {"open to others", [&] { ::chmod(folder.c_str(), 0755); }, [&] { ::chmod(folder.c_str(), 0700); }},
        {"a link to a private folder",
         [&] {
             std::filesystem::rename(folder, moved);
             // The target keeps its private mode, so this case fails only because the entry itself
             // is a link.
             std::filesystem::create_directory_symlink(moved, folder);
         },
         [&] {
             std::filesystem::remove(folder);
             std::filesystem::rename(moved, folder);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        EXPECT_TRUE(DeviceSocketProvider::devices(OPEN_FOLDER).empty());
        EXPECT_EQ(DeviceSocketProvider().open(OPEN_FOLDER, 0), nullptr);
        c.mend();
        // Opening works again, which shows that the spoiled folder and not the device caused the
        // refusal.
        EXPECT_NE(DeviceSocketProvider().open(OPEN_FOLDER, 0), nullptr);
    }
}

TEST(DeviceSocketProvider, TalksToNoServerOfAnotherUser)
{
    // Changing to another user id needs root.
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can serve as another user";
    const auto folder = ensureDeviceClassFolder(FOREIGN);
    ASSERT_TRUE(folder);
    const auto address = unixSocketAddress(*folder / "dev");
    ASSERT_TRUE(address);
    // One pipe tells the parent that the child is listening; the other keeps the child alive until
    // the parent has finished.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on each path, so it never returns into the test runner or
    // runs the parent's exit handlers. It closes its copy of the write end first, as its own read
    // would otherwise never see the end.
    if (child == 0) {
        ::close(toChild[1]);
        // Bound as root inside the private folder; listening, and so seen by peers, as nobody.
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        // The order matters: bind needs root's access to the private folder, and the group has to
        // change while the process is still root. Any failure ends the child with status 2.
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || ::setgid(65534) != 0
            || ::setuid(65534) != 0 || ::listen(fd, 4) != 0)
            ::_exit(2);
        (void)!::write(toParent[1], "r", 1);
        char byte = 0;
        (void)!::read(toChild[0], &byte, 1); // until the parent closes its end
        ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    char byte = 0;
    // If the child fails early, the pipe closes and this read returns 0, so the test fails and
    // does not hang.
    ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
    // The listing still shows the socket; the refusal comes only when it is opened.
    EXPECT_EQ(DeviceSocketProvider::devices(FOREIGN).size(), 1u);
    EXPECT_EQ(DeviceSocketProvider().open(FOREIGN, 0), nullptr);
    ::close(toChild[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 0 confirms that the child really served as the other user, so the refusal above was
    // not due to a failed setup.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(toParent[0]);
}
