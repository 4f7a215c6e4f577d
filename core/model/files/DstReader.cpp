#include "model/files/DstReader.h"

#include "model/stitch/EmbData.h"
#include "model/stitch/StitchWord.h"

#include <array>
#include <cstdint>
#include <span>

namespace {

constexpr std::size_t RECORD_SIZE = 3;

// Blocks take palette rows 3..78 in turn: DST carries no colours.
constexpr int FIRST_CYCLE_ROW = 3;
constexpr int CYCLE_LENGTH = 76;

enum class RecordKind : std::uint8_t { Stitch, Jump, Color, End };

RecordKind KindOf(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2)
{
    switch (b2 & 0xC0) {
    case 0x80:
        return RecordKind::Jump;
    case 0xC0:
        return (b0 & 0x30) == 0 && (b1 & 0x30) == 0 && (b2 & 0x30) == 0x30 ? RecordKind::End : RecordKind::Color;
    default:
        return RecordKind::Stitch;
    }
}

// The standard DST weights of each bit of each byte, for x and for y; bit 0 first.
constexpr int X_WEIGHTS[3][8] = {
    {1, -1, 9, -9, 0, 0, 0, 0},
    {3, -3, 27, -27, 0, 0, 0, 0},
    {0, 0, 81, -81, 0, 0, 0, 0},
};
constexpr int Y_WEIGHTS[3][8] = {
    {0, 0, 0, 0, -9, 9, -1, 1},
    {0, 0, 0, 0, -27, 27, -3, 3},
    {0, 0, 0, 0, -81, 81, 0, 0},
};

// The move each byte value contributes, per byte position, packed as (y + 256) << 16 | (x + 256)
// so that a record's three contributions add without carries between the axes: the sum holds
// x + 768 and y + 768, whose low bytes are the stitch word's x and y bytes.
using MoveTable = std::array<std::array<std::uint32_t, 256>, 3>;

constexpr MoveTable MakeMoveTable()
{
    MoveTable t {};
    for (int b = 0; b < 3; ++b) {
        for (int value = 0; value < 256; ++value) {
            int x = 0;
            int y = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (value >> bit & 1) {
                    x += X_WEIGHTS[b][bit];
                    y += Y_WEIGHTS[b][bit];
                }
            }
            t[std::size_t(b)][std::size_t(value)] = std::uint32_t(y + 256) << 16 | std::uint32_t(x + 256);
        }
    }
    return t;
}

constexpr MoveTable MOVES = MakeMoveTable();
constexpr int MOVE_BIAS = 3 * 256;

std::uint32_t PackedMove(const std::uint8_t* r) { return MOVES[0][r[0]] + MOVES[1][r[1]] + MOVES[2][r[2]]; }

WORD MoveWord(const std::uint8_t* r)
{
    const std::uint32_t m = PackedMove(r);
    return WORD((m & 0xFF) | (m >> 8 & 0xFF00));
}

struct tagMove {
    int x;
    int y;
};

tagMove MoveOf(const std::uint8_t* r)
{
    const std::uint32_t m = PackedMove(r);
    return {int(m & 0xFFFF) - MOVE_BIAS, int(m >> 16) - MOVE_BIAS};
}

// A first move of 119 on an axis marks a jump run as a split long stitch; a DST jump of that
// size is a plain jump, so a run-opening jump is written as 118 and the rest.
constexpr int Shortened(int v) { return v == STITCH_LONG_MARK ? 118 : v == -STITCH_LONG_MARK ? -118 : v; }

bool NeedsSplit(tagMove m) { return Shortened(m.x) != m.x || Shortened(m.y) != m.y; }

// Third bytes below this are stitches, the common case that both passes take first.
constexpr std::uint8_t FIRST_COMMAND_BYTE = 0x80;

struct tagDstCount {
    std::int64_t words = 0;
    std::int64_t colorChanges = 0;
};

// The words needed up to the end record; FILE_ERR_DST_DATA when no end record comes before the
// data runs out.
tagDstCount CountWords(std::span<const std::uint8_t> data)
{
    tagDstCount count;
    const std::size_t records = data.size() / RECORD_SIZE;
    if (records > 0 && KindOf(data[0], data[1], data[2]) != RecordKind::Jump)
        count.words += 2;
    bool opensRun = true; // a jump here opens a run: at the start and after a stitch
    const std::uint8_t* r = data.data();
    for (std::size_t i = 0; i < records; ++i, r += RECORD_SIZE) {
        if (r[2] < FIRST_COMMAND_BYTE) {
            count.words += 1;
            opensRun = true;
            continue;
        }
        switch (KindOf(r[0], r[1], r[2])) {
        case RecordKind::End:
            count.words += 1;
            return count;
        case RecordKind::Jump:
            count.words += opensRun && NeedsSplit(MoveOf(r)) ? 4 : 2;
            break;
        default:
            count.words += 4;
            count.colorChanges += 1;
            break;
        }
        opensRun = false;
    }
    throw CEmbFile::FILE_ERR_DST_DATA;
}

// The words of records that CountWords has measured.
void FillWords(std::span<const std::uint8_t> data, std::span<WORD> words)
{
    WORD* out = words.data();
    const std::uint8_t* r = data.data();
    if (KindOf(r[0], r[1], r[2]) != RecordKind::Jump) {
        *out++ = MakeCommand(STITCH_CMD_JUMP);
        *out++ = MakeMove(0, 0);
    }
    bool opensRun = true;
    for (;; r += RECORD_SIZE) {
        if (r[2] < FIRST_COMMAND_BYTE) {
            *out++ = MoveWord(r);
            opensRun = true;
            continue;
        }
        switch (KindOf(r[0], r[1], r[2])) {
        case RecordKind::End:
            *out = STITCH_WORD_END;
            return;
        case RecordKind::Jump:
            *out++ = MakeCommand(STITCH_CMD_JUMP);
            if (const tagMove m = MoveOf(r); opensRun && NeedsSplit(m)) {
                const tagMove first {Shortened(m.x), Shortened(m.y)};
                *out++ = MakeMove(first.x, first.y);
                *out++ = MakeCommand(STITCH_CMD_JUMP);
                *out++ = MakeMove(m.x - first.x, m.y - first.y);
            } else {
                *out++ = MoveWord(r);
            }
            break;
        default:
            *out++ = MakeCommand(STITCH_CMD_COLOR);
            *out++ = MakeMove(0, 0);
            *out++ = MakeCommand(STITCH_CMD_JUMP);
            *out++ = MoveWord(r);
            break;
        }
        opensRun = false;
    }
}

} // namespace

int DstFrameCode(const RECT& e)
{
    if (e.left <= 500 && e.right <= 500 && e.top <= 200 && e.bottom <= 200)
        return 30;
    if (e.left <= 700 && e.right <= 700 && e.top <= 700 && e.bottom <= 700)
        return 15;
    if (e.left > 1150 || e.right > 1150 || e.top > 1150 || e.bottom > 1150)
        return 29;
    return 28;
}

void ReadDst(platform::ByteReader& in, CEmbFile& file, CEmbData& target)
{
    if (in.size() <= DST_HEADER_SIZE)
        throw CEmbFile::FILE_ERR_HEADER;
    // The whole file is held; one beyond any real design is refused as its buffer would be.
    if (in.size() > DESIGN_FILE_SIZE_LIMIT)
        throw CEmbFile::FILE_ERR_MEMORY;
    const std::span<const std::uint8_t> data = in.bytesAt(DST_HEADER_SIZE, in.size() - DST_HEADER_SIZE);

    const tagDstCount count = CountWords(data);
    if (count.words > INT32_MAX || count.colorChanges >= INT32_MAX)
        throw CEmbFile::FILE_ERR_MEMORY;
    if (!target.AllocStitches(int(count.words)))
        throw CEmbFile::FILE_ERR_MEMORY;
    FillWords(data, target.Words());

    if (!target.AllocLayers(int(count.colorChanges + 1)))
        throw CEmbFile::FILE_ERR_MEMORY;
    const std::span<CLayerInfo> layers = target.Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i].m_paletteIndex = FIRST_CYCLE_ROW + int(i % CYCLE_LENGTH);

    if (!target.Validate())
        throw CEmbFile::FILE_ERR_ANALYSIS;
    if (file.GetProfile().setsDstFrameCode)
        file.SetHoopCode(DstFrameCode(target.GetExtents()));
}
