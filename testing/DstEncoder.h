#pragma once
// DST files for fixtures: records encoded from (dx, dy, kind) by the published bit weights.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace testing_support {

enum class DstKind { Stitch, Jump, Color, End };

struct tagDstMove {
    int dx = 0; // -121..121
    int dy = 0; // -121..121, upwards
    DstKind kind = DstKind::Stitch;
};

// One 3-byte record; the end record is 0x00 0x00 0xF3 whatever the move.
std::array<std::uint8_t, 3> EncodeDstRecord(const tagDstMove& move);

// A 512-byte header of blanks, then the records of the moves in order (add an End move to
// close the data; leave it out to make a file without an end record).
std::vector<std::uint8_t> BuildDst(std::span<const tagDstMove> moves);

} // namespace testing_support
