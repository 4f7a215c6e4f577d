#include "system/DeviceSocketProvider.h"

#include "system/DeviceFolder.h"
#include "system/DeviceInterface.h"
#include "system/DeviceWire.h"
#include "system/Event.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sys/socket.h>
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

// A device that answers every control request with its tag, takes at most 100 bytes of a
// write and gives at most 300 bytes to a read.
class TestDevice {
public:
    TestDevice(const char* classGuid, const char* name, std::uint8_t tag)
        : m_listener(listenAsDevice(classGuid, name)), m_tag(tag)
    {
        if (m_listener >= 0)
            m_thread = std::thread([this] { serve(); });
    }
    ~TestDevice() { stop(); }

    bool listening() const { return m_listener >= 0; }

    void stop()
    {
        m_stop.set();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void serve()
    {
        std::vector<int> connections;
        for (;;) {
            std::vector<Waitable> items = {m_stop, Waitable::readable(m_listener)};
            for (int fd : connections)
                items.push_back(Waitable::readable(fd));
            const int ready = waitAny(items, WAIT_FOREVER);
            if (ready <= 0)
                break;
            if (ready == 1) {
                connections.push_back(::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC));
                continue;
            }
            const int fd = connections[std::size_t(ready - 2)];
            if (!answer(fd)) {
                ::close(fd);
                std::erase(connections, fd);
            }
        }
        for (int fd : connections)
            ::close(fd);
        ::close(m_listener);
    }

    bool answer(int fd)
    {
        std::array<std::uint8_t, DEVICE_WIRE_MAX_MESSAGE> buffer;
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got <= 0)
            return false;
        const auto request = decodeDeviceRequest({buffer.data(), std::size_t(got)});
        if (!request)
            return false;
        DeviceReply reply{true, {}, 0};
        if (request->kind == DeviceRequest::Kind::Control)
            reply.data.assign(request->size, m_tag);
        else if (request->kind == DeviceRequest::Kind::Write)
            reply.moved = std::uint32_t(std::min<std::size_t>(request->data.size(), 100));
        else
            reply.data.assign(std::min<std::size_t>(request->size, 300), 0x5A);
        const auto message = encodeDeviceReply(*request, reply);
        return ::send(fd, message.data(), message.size(), MSG_NOSIGNAL) == ssize_t(message.size());
    }

    int m_listener;
    std::uint8_t m_tag;
    Event m_stop{Event::Reset::Manual};
    std::thread m_thread;
};

std::uint8_t TagOf(DeviceConnection& device)
{
    std::array<std::uint8_t, 4> input{};
    std::array<std::uint8_t, 8> output{};
    return device.control(0x80002004, input, output) ? output[0] : 0;
}

} // namespace

TEST(DeviceSocketProvider, EnumeratesSocketsByNameAndAStaleOneFailsOnlyItsIndex)
{
    TestDevice c(ENUMERATION, "c-dev", 'c');
    TestDevice b(ENUMERATION, "b-dev", 'b');
    ::close(listenAsDevice(ENUMERATION, "a-stale"));
    std::ofstream(*deviceClassFolder(ENUMERATION) / "a-file") << "not a socket";
    ASSERT_TRUE(b.listening() && c.listening());

    const auto found = DeviceSocketProvider::devices(ENUMERATION);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].filename(), "a-stale");
    DeviceSocketProvider provider;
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
    EXPECT_EQ(device->write(block), 100u);
    std::vector<std::uint8_t> buffer(512, 0);
    EXPECT_EQ(device->read(buffer), 300u);
    EXPECT_EQ(buffer[299], 0x5A);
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
    EXPECT_EQ(TagOf(*lookupDevice(two)), 'd');
    EXPECT_TRUE(closeDevice(two));
}

TEST(DeviceSocketProvider, ADeviceThatGoesAwayFailsItsConnections)
{
    TestDevice d(GOING, "dev", 'd');
    auto device = DeviceSocketProvider().open(GOING, 0);
    ASSERT_TRUE(device);
    d.stop();
    EXPECT_EQ(TagOf(*device), 0);
    std::vector<std::uint8_t> buffer(512);
    EXPECT_FALSE(device->read(buffer));
    EXPECT_EQ(DeviceSocketProvider().open(GOING, 0), nullptr) << "its socket is stale now";
}

TEST(DeviceSocketProvider, ListeningReplacesAStaleSocketButNotAServedOne)
{
    ::close(listenAsDevice(LISTENING, "dev"));
    TestDevice d(LISTENING, "dev", 'd');
    EXPECT_TRUE(d.listening());
    EXPECT_EQ(listenAsDevice(LISTENING, "dev"), -1);
    for (const char* bad : {"", ".hidden", "a/b", "white space"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(listenAsDevice(LISTENING, bad), -1);
    }
}
