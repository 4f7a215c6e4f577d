/*
 * Drives a Machine directly, with no socket between, to pin down its rules for command sequences,
 * connections and scripted answers. Driver wraps one connection number and sends requests, or a
 * whole name step, through the machine it refers to. A name step opens a sequence that belongs to
 * its connection until the action is finished or the connection closes. Tests with two drivers on
 * one Machine show when a request from the second counts as a violation.
 */
#include "machine-sim/Machine.h"
#include "model/machine/MachineLink.h"

#include <gtest/gtest.h>

#include <array>

using machine_sim::Machine;

namespace {

using Reply = std::array<BYTE, 8>;

struct Driver {
    Machine& machine;
    unsigned connection;

    // The reply starts as zeros, and done receives what control returned. The two differ in
    // meaning: a refusal is a completed request with 0 in the first byte, while a transport
    // failure gives false.
    Reply request(DWORD code, std::array<BYTE, 4> input = {}, bool* done = nullptr)
    {
        Reply reply{};
        const bool ok = machine.control(connection, code, input, reply);
        if (done)
            *done = ok;
        return reply;
    }
    // A name step up to the machine's progress answer.
    BYTE name(DWORD code, const std::string& path)
    {
        // The announced length counts the terminating null and goes low byte first: "\EMB" has 4
        // characters, so the input is 1, 0, 5, 0.
        const WORD length = WORD(path.size() + 1);
        EXPECT_EQ(request(code, {1, 0, BYTE(length), BYTE(length >> 8)})[0], 1);
        std::array<BYTE, 512> block{};
        // A full block of 512 bytes is written however short the name is, and its zeros supply the
        // terminator. The copy has no bounds check, so a test path must stay below 512 characters.
        std::copy(path.begin(), path.end(), block.begin());
        EXPECT_EQ(machine.write(connection, block), 512u);
        return request(IOCTL_MACHINE_GET_STATUS, {MACHINE_QUERY_PROGRESS})[0];
    }
};

} // namespace

TEST(SimMachine, LogsARequestThatBreaksIntoAnotherConnectionsSequence)
{
    Machine machine;
    Driver a{machine, machine.connect()};
    Driver b{machine, machine.connect()};
    EXPECT_EQ(a.name(IOCTL_MACHINE_FILE_NAME, "\\EMB\\x.pes"), 0);
    // The first connection has sent its name but no action yet, so even a plain status query from
    // the second one is logged.
    b.request(IOCTL_MACHINE_GET_STATUS, {MACHINE_QUERY_STATE_TYPE});
    ASSERT_EQ(machine.violations().size(), 1u);
    EXPECT_EQ(machine.violationCount(), 1u);

    // The action after the name ends the sequence: refused here, as the file does not exist.
    EXPECT_EQ(a.request(IOCTL_MACHINE_ERASE_FILE)[0], 0);
    // With the refused action and this query done, the second connection may ask again without
    // adding to the count.
    a.request(IOCTL_MACHINE_GET_STATUS, {MACHINE_QUERY_PROGRESS});
    b.request(IOCTL_MACHINE_GET_STATUS, {MACHINE_QUERY_STATE_TYPE});
    EXPECT_EQ(machine.violationCount(), 1u);
}

TEST(SimMachine, AConnectionClosedInsideItsSequenceEndsIt)
{
    Machine machine;
    Driver a{machine, machine.connect()};
    Driver b{machine, machine.connect()};
    a.name(IOCTL_MACHINE_LIST_NAME, "\\EMB");
    machine.disconnect(a.connection);
    b.request(IOCTL_MACHINE_IDENTIFY, {MACHINE_IDENTIFY_REQUEST});
    EXPECT_EQ(machine.violationCount(), 0u);
}

TEST(SimMachine, RefusesAnActionWithoutItsNameStep)
{
    Machine machine;
    Driver a{machine, machine.connect()};
    a.name(IOCTL_MACHINE_READ_NAME, "\\EMB\\x.pes");
    EXPECT_EQ(a.request(IOCTL_MACHINE_LIST_READ)[0], 0) << "a list read after a read name";
    std::array<BYTE, 512> block{};
    EXPECT_FALSE(machine.write(a.connection, block)) << "bulk data nobody announced";
    // Both the list read and the bulk write were turned down, but just one entry is logged as a
    // protocol error.
    EXPECT_EQ(machine.protocolErrors().size(), 1u);
}

TEST(SimMachine, ConnectionsMadeBeforeAnUnplugStayDead)
{
    Machine machine;
    Driver a{machine, machine.connect()};
    machine.unplug();
    // While unplugged, connect gives 0, so 0 stands for no connection.
    EXPECT_EQ(machine.connect(), 0u);
    machine.plug();
    bool done = true;
    // Plugging in again does not revive the old number: the request fails in the transport, and a
    // new connect is needed.
    a.request(IOCTL_MACHINE_IDENTIFY, {MACHINE_IDENTIFY_REQUEST}, &done);
    EXPECT_FALSE(done);
    Driver b{machine, machine.connect()};
    const Reply reply = b.request(IOCTL_MACHINE_IDENTIFY, {MACHINE_IDENTIFY_REQUEST}, &done);
    EXPECT_TRUE(done);
    EXPECT_EQ(reply[0], 1);
}

TEST(SimMachine, ScriptedAnswersAreUsedUpInOrder)
{
    Machine machine;
    // Queues two "not yet" answers, then one refusal carrying 4 and 0, and makes request 4 fail.
    // The fifth request finds nothing scripted and is accepted.
    machine.script().notYet(IOCTL_MACHINE_SET_STATUS, 2).refuse(IOCTL_MACHINE_SET_STATUS, 4, 0).failRequest(4);
    Driver a{machine, machine.connect()};
    bool done = false;
    EXPECT_EQ(a.request(IOCTL_MACHINE_SET_STATUS)[0], 2);
    EXPECT_EQ(a.request(IOCTL_MACHINE_SET_STATUS)[0], 2);
    const Reply refused = a.request(IOCTL_MACHINE_SET_STATUS);
    EXPECT_EQ(refused[0], 0);
    EXPECT_EQ(refused[2], 4);
    a.request(IOCTL_MACHINE_SET_STATUS, {}, &done);
    EXPECT_FALSE(done) << "the fourth request fails in the transport";
    EXPECT_EQ(a.request(IOCTL_MACHINE_SET_STATUS, {1, 0, 5, 0}, &done)[0], 1);
    EXPECT_TRUE(done);
    // Only the accepted request left a value: selector 1 from the first byte, and 5 from the third
    // and fourth, low byte first.
    ASSERT_EQ(machine.statusValues().size(), 1u);
    EXPECT_EQ(machine.statusValues()[0], (std::pair<BYTE, WORD>{1, 5}));
}
