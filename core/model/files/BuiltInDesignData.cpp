/*
 * Reads the built-in designs' data through a shared byte reader: the version header first, then
 * one record per call, each continuing where the last stopped. Each record is rebuilt as a
 * standalone svd image.
 */
#include "model/files/BuiltInDesignData.h"

#include <algorithm>

bool ReadBuiltInDataVersion(platform::ByteReader& in, std::uint8_t& version)
{
    const auto header = in.readBytes(BUILTIN_DATA_HEADER_SIZE);
    if (!in.ok())
        return false;
    version = header[1];
    return true;
}

bool ReadBuiltInDesignRecord(platform::ByteReader& in, tagBuiltInDesign& out)
{
    const auto prefix = in.readBytes(BUILTIN_RECORD_PREFIX_SIZE);
    const auto headerBytes = in.readBytes(SVD_HEADER_SIZE);
    if (!in.ok())
        return false;
    platform::ByteReader headerReader(headerBytes);
    out.header = ReadSvdHeader(headerReader);
    const std::int64_t colors = out.header.colorCount;
    const std::int64_t words = out.header.wordCount;
    if (!headerReader.ok() || colors < 1 || words < 1)
        return false;
    // Counts come from outside: the body must fit the bytes left before anything is copied.
    const std::uint64_t body = 8 * std::uint64_t(colors) + 2 * std::uint64_t(words);
    // For 3 colours and 101 words the body is 24 + 202 = 226 bytes.
    const auto bodyBytes = in.readBytes(body);
    if (!in.ok())
        return false;
    // An odd word count leaves two padding bytes, absent only at the data's end.
    if (words % 2 != 0 && !in.atEnd() && !in.skip(2))
        return false;
    out.category = prefix[1];
    // Filling with prefix[2] leaves it as the trailer once the copies cover the rest.
    out.design.assign(headerBytes.size() + bodyBytes.size() + 1, prefix[2]);
    const auto bodyStart = std::copy(headerBytes.begin(), headerBytes.end(), out.design.begin());
    std::copy(bodyBytes.begin(), bodyBytes.end(), bodyStart);
    return true;
}
