/*
 * Checks that a registered window receives a message when a device socket appears in its class
 * folder or vanishes from it. Real sockets are created and removed there; the notifier's thread
 * posts the notices, and the test delivers them through a MessageWindow to a Recorder that keeps
 * copies. Since the notices come from another thread, each test waits for the expected count
 * before it looks at them.
 */
#include "system/DeviceNotifier.h"

#include "system/DeviceFolder.h"
#include "system/DeviceSocketProvider.h"
#include "system/MessageTarget.h"
#include "system/MessageWindow.h"
#include "system/SocketAddress_p.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

constexpr const char* CLASS = "{22222222-3333-4444-5555-666666666666}";

class Recorder : public MessageTarget {
public:
    LRESULT handleMessage(const Message& message) override
    {
        // get() yields null when the payload is of another type, so other messages are not
        // recorded.
        if (const DeviceNotice* notice = message.payload.get<DeviceNotice>())
            notices.push_back({message.id, message.wParam, *notice});
        return 0;
    }
    struct Seen {
        UINT id;
        WPARAM change;
        DeviceNotice notice;
    };
    std::vector<Seen> notices;
};

// The notices arrive from the notifier's thread; wait for the next one (or give up).
bool AwaitNotice(MessageWindow& window, Recorder& owner, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits in slices of 100 ms, so that the ten second limit is looked at again even when no
    // message comes.
    while (owner.notices.size() < count && std::chrono::steady_clock::now() < deadline) {
        if (window.waiting().wait(Milliseconds(100)))
            window.deliver();
    }
    // More notices than asked for also count as success; the tests therefore compare the exact
    // number afterwards.
    return owner.notices.size() >= count;
}

} // namespace

TEST(DeviceNotifier, PostsArrivalAndRemovalOfDeviceSockets)
{
    // Declared before the window, and so destroyed after it.
    Recorder owner;
    MessageWindow window(owner);
    const HANDLE notification = registerDeviceNotification(window.handle(), CLASS);
    ASSERT_NE(notification, 0u);

    // A file that is not a socket is no device.
    std::ofstream(*deviceClassFolder(CLASS) / "plain") << "x";
    const int listener = listenAsDevice(CLASS, "sim0");
    ASSERT_GE(listener, 0);
    // The arrival has to be seen before the socket is removed; otherwise both changes could fall
    // between two looks at the folder and leave nothing to report.
    ASSERT_TRUE(AwaitNotice(window, owner, 1));
    ::close(listener);
    ::unlink((*deviceClassFolder(CLASS) / "sim0").c_str());
    // Closing the listener leaves its name in the folder, so the unlink is what takes the entry
    // away.
    ASSERT_TRUE(AwaitNotice(window, owner, 2));

    // Two notices in all: the plain file has caused none.
    ASSERT_EQ(owner.notices.size(), 2u);
    EXPECT_EQ(owner.notices[0].id, DEVICE_CHANGE_MESSAGE);
    EXPECT_EQ(owner.notices[0].change, DEVICE_ARRIVED);
    EXPECT_EQ(owner.notices[0].notice.device, "sim0");
    EXPECT_EQ(owner.notices[0].notice.classGuid, CLASS);
    EXPECT_EQ(owner.notices[1].change, DEVICE_REMOVED);

    EXPECT_TRUE(unregisterDeviceNotification(notification));
    // The handle was used up by the first call.
    EXPECT_FALSE(unregisterDeviceNotification(notification));
}

TEST(DeviceNotifier, RegistersNothingWithoutAWindowOrAClass)
{
    Recorder owner;
    MessageWindow window(owner);
    // A null window or a malformed class gives the handle 0, and 0 in turn is no registration that
    // could be ended.
    EXPECT_EQ(registerDeviceNotification(0, CLASS), 0u);
    EXPECT_EQ(registerDeviceNotification(window.handle(), "{bad}"), 0u);
    EXPECT_FALSE(unregisterDeviceNotification(0));
    // A second registration after the watch has ended starts it again.
    for (int round = 0; round < 2; ++round) {
        const HANDLE notification = registerDeviceNotification(window.handle(), CLASS);
        ASSERT_NE(notification, 0u);
        EXPECT_TRUE(unregisterDeviceNotification(notification));
    }
}

TEST(DeviceNotifier, AnnouncesASocketOnlyOnceItAcceptsConnections)
{
    // A class apart from CLASS, so that sockets of the other tests cannot add notices here.
    constexpr const char* ACCEPTING = "{22222222-3333-4444-5555-777777777777}";
    Recorder owner;
    MessageWindow window(owner);
    const HANDLE notification = registerDeviceNotification(window.handle(), ACCEPTING);
    ASSERT_NE(notification, 0u);

    // Bound but not listening: a connect would be refused, so it is no arrival.
    const auto unbound = unixSocketAddress(*deviceClassFolder(ACCEPTING) / "a-refusing");
    // bind() already creates the file, but without listen() a connect is refused.
    const int refusing = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    ASSERT_EQ(::bind(refusing, reinterpret_cast<const sockaddr*>(&*unbound), sizeof *unbound), 0);
    const int listener = listenAsDevice(ACCEPTING, "b-serving");
    ASSERT_GE(listener, 0);
    ASSERT_TRUE(AwaitNotice(window, owner, 1));
    EXPECT_EQ(owner.notices[0].notice.device, "b-serving");
    // The refusing socket was there before the serving one, so a notice for it would normally have
    // come first or together with it.
    EXPECT_EQ(owner.notices.size(), 1u);

    ::close(refusing);
    ::close(listener);
    EXPECT_TRUE(unregisterDeviceNotification(notification));
}
