/*
 * Turns stitch moves into DST bytes. Each displacement is split into five balanced-ternary digits,
 * and each non-zero digit sets one bit somewhere in the three-byte record; the move's kind goes
 * into the top bits of the last byte.
 */
#include "testing/DstEncoder.h"

namespace testing_support {

namespace {

// The byte and bit of each balanced-ternary digit (weights 1, 3, 9, 27, 81), for its + and -.
struct tagDigitBits {
    int byte;
    std::uint8_t plus;
    std::uint8_t minus;
};

constexpr tagDigitBits X_DIGITS[5] = {{0, 0x01, 0x02}, {1, 0x01, 0x02}, {0, 0x04, 0x08}, {1, 0x04, 0x08}, {2, 0x04, 0x08}};
constexpr tagDigitBits Y_DIGITS[5] = {{0, 0x80, 0x40}, {1, 0x80, 0x40}, {0, 0x20, 0x10}, {1, 0x20, 0x10}, {2, 0x20, 0x10}};

void Encode(int value, const tagDigitBits (&digits)[5], std::array<std::uint8_t, 3>& record)
{
    for (const tagDigitBits& d : digits) {
        // The remainder of a negative value is negative in C++, so it is shifted into 0..2 first;
        // 2 then counts as -1 with a carry into the next digit. For 5 the digits are -1, -1, +1 (9
        // - 3 - 1), which as dx gives the bytes 06 02 03.
        int digit = ((value % 3) + 3) % 3;
        if (digit == 2)
            digit = -1;
        value = (value - digit) / 3;
        if (digit == 1)
            record[std::size_t(d.byte)] |= d.plus;
        else if (digit == -1)
            record[std::size_t(d.byte)] |= d.minus;
    }
}

} // namespace

std::array<std::uint8_t, 3> EncodeDstRecord(const tagDstMove& move)
{
    if (move.kind == DstKind::End)
        return {0x00, 0x00, 0xF3};
    // The two low bits are set in all records; neither digit table uses them or the two top bits
    // that mark the kind.
    std::array<std::uint8_t, 3> record = {0, 0, 0x03};
    Encode(move.dx, X_DIGITS, record);
    Encode(move.dy, Y_DIGITS, record);
    if (move.kind == DstKind::Jump)
        record[2] |= 0x80;
    else if (move.kind == DstKind::Color)
        record[2] |= 0xC0;
    return record;
}

std::vector<std::uint8_t> BuildDst(std::span<const tagDstMove> moves)
{
    std::vector<std::uint8_t> out(512, ' ');
    for (const tagDstMove& move : moves) {
        const auto record = EncodeDstRecord(move);
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

} // namespace testing_support
