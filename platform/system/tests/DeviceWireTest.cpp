/*
 * Encodes device requests and replies into byte messages and decodes them back, checking that
 * valid ones survive the trip and bad ones are refused. A reply is decoded together with the
 * request it answers, because the request decides which lengths and counts are acceptable. The
 * first two tests cover requests in both directions, and the last one covers replies.
 */
#include "system/DeviceWire.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The aggregate takes the output size before the input bytes, the reverse of this helper's
// parameter order.
DeviceRequest Control(std::uint32_t code, std::vector<std::uint8_t> input, std::uint32_t output)
{
    return {DeviceRequest::Kind::Control, code, output, std::move(input)};
}

} // namespace

TEST(DeviceWire, RequestsRoundTrip)
{
    const DeviceRequest requests[] = {
        Control(0x80002004, {7, 2, 0, 0}, 8),
        Control(0x00222004, {}, 0),
        {DeviceRequest::Kind::Write, 0, 0, std::vector<std::uint8_t>(512, 0xAB)},
        {DeviceRequest::Kind::Read, 0, 512, {}},
    };
    for (const DeviceRequest& r : requests) {
        SCOPED_TRACE(int(r.kind));
        const auto message = encodeDeviceRequest(r);
        ASSERT_TRUE(message);
        const auto back = decodeDeviceRequest(*message);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, r.kind);
        EXPECT_EQ(back->code, r.code);
        EXPECT_EQ(back->size, r.size);
        EXPECT_EQ(back->data, r.data);
    }
}

TEST(DeviceWire, RefusesRequestsPastTheLimitsOrMalformed)
{
    EXPECT_FALSE(encodeDeviceRequest(Control(1, std::vector<std::uint8_t>(DEVICE_WIRE_MAX_CONTROL + 1), 8)));
    EXPECT_FALSE(encodeDeviceRequest({DeviceRequest::Kind::Read, 0, DEVICE_WIRE_MAX_TRANSFER + 1, {}}));
    // The control rows hold a kind byte, a little-endian code, an input size, an output size and
    // the input. In the first, 4, 0x20, 0, 0x80 is code 0x80002004, and the size 4 is followed by
    // three bytes.
    const std::vector<std::vector<std::uint8_t>> malformed = {
        {},
        {9},
        {1, 4, 0x20, 0, 0x80, 4, 8, 1, 2, 3}, // input shorter than its size
        {1, 4, 0x20, 0, 0x80, 2, 8, 1, 2, 3}, // input longer than its size
        {1, 4, 0x20, 0, 0x80, 0, 200}, // output past the limit
        {3, 0, 2, 0}, // cut size
        {3, 1, 0x10, 0, 0}, // more than a transfer
    };
    for (const auto& m : malformed) {
        SCOPED_TRACE(m.size());
        EXPECT_FALSE(decodeDeviceRequest(m));
    }
}

TEST(DeviceWire, RepliesMustAnswerTheirRequest)
{
    const DeviceRequest control = Control(1, {0, 0, 0, 0}, 8);
    const DeviceRequest write = {DeviceRequest::Kind::Write, 0, 0, std::vector<std::uint8_t>(10)};
    const DeviceRequest read = {DeviceRequest::Kind::Read, 0, 16, {}};

    DeviceReply reply{true, {1, 2, 3, 4, 5, 6, 7, 8}, 0};
    auto decoded = decodeDeviceReply(control, encodeDeviceReply(control, reply));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->data, reply.data);
    // A write that moved 7 of its 10 bytes is a valid reply, so a partial transfer must decode.
    decoded = decodeDeviceReply(write, encodeDeviceReply(write, {true, {}, 7}));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->moved, 7u);
    decoded = decodeDeviceReply(read, encodeDeviceReply(read, {true, {9, 9}, 0}));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->data.size(), 2u);
    // A lone zero byte is a complete reply reporting failure: decoding succeeds and done is false.
    decoded = decodeDeviceReply(read, std::vector<std::uint8_t>{0});
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->done);

    struct Case {
        const char* name;
        const DeviceRequest& request;
        std::vector<std::uint8_t> message;
    } const cases[] = {
        {"empty", control, {}},
        {"neither done nor failed", control, {2}},
        {"a failure with data", control, {0, 1}},
        {"control output too short", control, {1, 1, 2, 3}},
        {"moved more than written", write, {1, 11, 0, 0, 0}},
        {"moved cut short", write, {1, 1, 0}},
        {"read more than asked", read, std::vector<std::uint8_t>(18, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeDeviceReply(c.request, c.message));
    }
}
