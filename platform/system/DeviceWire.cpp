/*
 * Turns device requests and replies into flat byte messages and back, for both ends of the
 * exchange. A reply carries no kind of its own, so encoding and decoding one both take the request
 * it answers, and both ends must pass an equal request. The decoders check the lengths before they
 * copy bytes out, and hand back nothing rather than a partly filled result.
 */
#include "system/DeviceWire.h"

#include "system/ByteReader.h"
#include "system/ByteWriter.h"

namespace platform {

std::optional<std::vector<std::uint8_t>> encodeDeviceRequest(const DeviceRequest& request)
{
    ByteWriter w;
    w.writeU8(std::uint8_t(request.kind));
    switch (request.kind) {
    case DeviceRequest::Kind::Control:
        // Both sizes travel as single bytes below, and the limit of 64 keeps them in range: 300
        // cast to a u8 would go out as 44.
        if (request.data.size() > DEVICE_WIRE_MAX_CONTROL || request.size > DEVICE_WIRE_MAX_CONTROL)
            return std::nullopt;
        w.writeU32(request.code);
        w.writeU8(std::uint8_t(request.data.size()));
        w.writeU8(std::uint8_t(request.size));
        w.writeBytes(request.data);
        break;
    case DeviceRequest::Kind::Write:
        if (request.data.size() > DEVICE_WIRE_MAX_TRANSFER)
            return std::nullopt;
        // No length goes with the data, which is the rest of the packet; an empty write is the
        // kind byte alone.
        w.writeBytes(request.data);
        break;
    case DeviceRequest::Kind::Read:
        if (request.size > DEVICE_WIRE_MAX_TRANSFER)
            return std::nullopt;
        w.writeU32(request.size);
        break;
    default:
        return std::nullopt;
    }
    return w.take();
}

std::optional<DeviceRequest> decodeDeviceRequest(std::span<const std::uint8_t> message)
{
    ByteReader r(message);
    DeviceRequest request;
    const std::uint8_t kind = r.readU8();
    if (!r.ok())
        return std::nullopt;
    switch (kind) {
    case std::uint8_t(DeviceRequest::Kind::Control): {
        request.kind = DeviceRequest::Kind::Control;
        request.code = r.readU32();
        const std::uint8_t inputSize = r.readU8();
        request.size = r.readU8();
        // The input must fill the rest of the message exactly. With an input size of 4 the message
        // is 7 header bytes and 4 data bytes, so one of 10 or 12 bytes is refused.
        if (!r.ok() || inputSize > DEVICE_WIRE_MAX_CONTROL || request.size > DEVICE_WIRE_MAX_CONTROL
            || r.remaining() != inputSize)
            return std::nullopt;
        const auto input = r.readBytes(inputSize);
        request.data.assign(input.begin(), input.end());
        return request;
    }
    case std::uint8_t(DeviceRequest::Kind::Write): {
        request.kind = DeviceRequest::Kind::Write;
        if (r.remaining() > DEVICE_WIRE_MAX_TRANSFER)
            return std::nullopt;
        const auto bytes = r.readBytes(r.remaining());
        request.data.assign(bytes.begin(), bytes.end());
        return request;
    }
    case std::uint8_t(DeviceRequest::Kind::Read):
        request.kind = DeviceRequest::Kind::Read;
        request.size = r.readU32();
        // A read request is exactly 5 bytes, the kind and the u32; trailing bytes are refused.
        if (!r.ok() || !r.atEnd() || request.size > DEVICE_WIRE_MAX_TRANSFER)
            return std::nullopt;
        return request;
    default:
        return std::nullopt;
    }
}

std::vector<std::uint8_t> encodeDeviceReply(const DeviceRequest& request, const DeviceReply& reply)
{
    ByteWriter w;
    w.writeU8(reply.done ? 1 : 0);
    // A failed reply is the one byte 0; whatever reply.data or reply.moved hold is dropped.
    if (!reply.done)
        return w.take();
    if (request.kind == DeviceRequest::Kind::Write) {
        w.writeU32(reply.moved);
    } else {
        w.writeBytes(reply.data);
    }
    return w.take();
}

std::optional<DeviceReply> decodeDeviceReply(const DeviceRequest& request, std::span<const std::uint8_t> message)
{
    ByteReader r(message);
    DeviceReply reply;
    const std::uint8_t done = r.readU8();
    if (!r.ok() || done > 1)
        return std::nullopt;
    reply.done = done == 1;
    if (!reply.done)
        return r.atEnd() ? std::optional(reply) : std::nullopt;
    switch (request.kind) {
    case DeviceRequest::Kind::Control:
        // For a request of 8 output bytes the whole reply must be 9 bytes long; a short output
        // counts as no answer.
        if (r.remaining() != request.size)
            return std::nullopt;
        break;
    case DeviceRequest::Kind::Write:
        reply.moved = r.readU32();
        // The server cannot claim more than it was given: for 10 bytes written, moved may be 0 to
        // 10.
        if (!r.ok() || !r.atEnd() || reply.moved > request.data.size())
            return std::nullopt;
        return reply;
    case DeviceRequest::Kind::Read:
        // A short read is a valid answer: 3 bytes, or none, may answer a request for 10.
        if (r.remaining() > request.size)
            return std::nullopt;
        break;
    }
    // Control and read replies meet here, their length already checked against the request.
    const auto bytes = r.readBytes(r.remaining());
    reply.data.assign(bytes.begin(), bytes.end());
    return reply;
}

} // namespace platform
