#pragma once
// The stitch images of edit data: one design's colour blocks, custom threads and words, as
// svd+ files and the embedded designs of svd files keep them (behind a svd header), or in the
// compact form of svp files.

#include "model/files/DateStamp.h"
#include "model/files/ReaderProfile.h"
#include "system/ByteWriter.h"

#include <cstdint>
#include <span>

class CEmbData;

enum class StitchImageStyle : std::uint8_t {
    Svd, // svd header (flags 21), tables, thread-info block, words
    Compact, // stitch offset, 0, K, W, extents, tables, thread-info block, words
};

// Packs a validated design; its extents are its own (angle 0, no mirror, scale 100). False,
// with nothing written, for a design that is not usable or too large for a 32-bit raw size.
bool WriteStitchImage(platform::ByteWriter& out, const CEmbData& design, StitchImageStyle style,
    std::int32_t hoopCode, const LocalTimeSource& now);

// Decodes an image into target, which is validated. False when a count is below 1, a table or
// the words do not lie inside the bytes, or the validation fails.
bool ReadStitchImage(std::span<const std::uint8_t> raw, StitchImageStyle style, const tagReaderProfile& profile,
    CEmbData& target);
