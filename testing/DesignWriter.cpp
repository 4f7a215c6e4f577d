/*
 * Serialises design fixtures into byte images: full designs, compact ones, lettering records and
 * the blocks that go inside them. Each builder computes the offsets, counts and sizes that fit its
 * content, and an optional fixture field replaces the stated value without changing the content,
 * so a test can make a header disagree with what follows. Because the default offsets are sums of
 * the sizes of earlier parts, a change in what a builder writes must be matched in its constants.
 * The Put helpers and PadTo share the layouts common to several images.
 */
#include "testing/DesignWriter.h"

#include "system/ByteWriter.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace testing_support {

namespace {

void PutQuad(platform::ByteWriter& out, const tagFixtureQuad& quad)
{
    for (const std::int32_t v : quad)
        out.writeI32(v);
}

// Two columns, not pairs: the palette indices of all blocks come first, then all block types, 8
// bytes a block in total.
void PutTables(platform::ByteWriter& out, std::span<const tagFixtureBlock> blocks)
{
    for (const tagFixtureBlock& b : blocks)
        out.writeI32(b.paletteIndex);
    for (const tagFixtureBlock& b : blocks)
        out.writeI32(b.blockType);
}

// The words, then zeros up to a multiple of 4.
void PutWords(platform::ByteWriter& out, std::span<const std::uint16_t> words)
{
    for (const std::uint16_t w : words)
        out.writeU16(w);
    // Counts from the start of the image: a size of 118 gets 2 zeros, and 120 gets none because of
    // the outer remainder.
    out.writeZeros((4 - out.size() % 4) % 4);
}

// Zeros up to offset, for a field that points past what is written.
void PadTo(platform::ByteWriter& out, std::optional<std::uint32_t> offset)
{
    // An offset behind the current end adds nothing, and one 1 MiB or more ahead stays a bare
    // header value, so a huge test offset does not allocate a huge image.
    if (offset && *offset > out.size() && *offset - out.size() < (1u << 20))
        out.writeZeros(*offset - out.size());
}

// A 4-byte count, then for each thread a 4-byte block index and a 40-byte colour: three threads
// take 136 bytes.
std::uint32_t ThreadBlockSize(std::span<const tagFixtureThread> threads) { return 4 + 44 * std::uint32_t(threads.size()); }

void PutColor(platform::ByteWriter& out, const tagColorData& c)
{
    out.writeU8(c.red);
    out.writeU8(c.green);
    out.writeU8(c.blue);
    out.writeU8(c.makerId);
    out.writeI32(c.number);
    // The whole name array is written, whatever the length of the name, which keeps the colour a
    // fixed size.
    out.writeBytes({reinterpret_cast<const std::uint8_t*>(c.name), sizeof c.name});
}

} // namespace

tagColorData FixtureColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t maker,
    std::int32_t number, const char* name)
{
    tagColorData c;
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.makerId = maker;
    c.number = number;
    // A longer name is cut to leave the last byte of the field alone; a shorter one is filled up
    // with zeros.
    std::strncpy(c.name, name, sizeof c.name - 1);
    return c;
}

std::vector<std::uint8_t> BuildThreadInfoBlock(std::span<const tagFixtureThread> threads, std::optional<std::int32_t> count)
{
    platform::ByteWriter out;
    // Only the stated number changes with count; the entries written are still those of threads.
    out.writeI32(count.value_or(std::int32_t(threads.size())));
    for (const tagFixtureThread& t : threads) {
        out.writeI32(t.blockIndex);
        PutColor(out, t.color);
    }
    return out.take();
}

std::vector<std::uint8_t> BuildEnhanceBlock(std::span<const tagFixtureEnhanceBlock> blocks, std::optional<std::uint8_t> count)
{
    platform::ByteWriter out;
    // Seven letters without a terminator; the count byte completes an 8-byte start.
    out.writeBytes(std::array<std::uint8_t, 7> {'E', 'N', 'H', 'A', 'N', 'C', 'E'});
    out.writeU8(count.value_or(std::uint8_t(blocks.size())));
    for (const tagFixtureEnhanceBlock& b : blocks) {
        out.writeU32(b.kind);
        out.writeU32(b.statedSize.value_or(std::uint32_t(b.bytes.size())));
    }
    // The contents follow only after the kind and size of every block, so a reader has to add up
    // the sizes to find a block.
    for (const tagFixtureEnhanceBlock& b : blocks)
        out.writeBytes(b.bytes);
    return out.take();
}

std::vector<std::uint8_t> BuildSvd(const SvdFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    platform::ByteWriter out;
    // 116 is the fixed part: 36 bytes up to the hoop code, 16 of extents and 64 of margins. Each
    // block adds 8, so three blocks put the words at 140.
    out.writeU32(f.stitchOffset.value_or(116 + 8 * k));
    out.writeI32(f.flags);
    out.writeBytes(f.dateStamp);
    out.writeI32(f.colorCount.value_or(std::int32_t(k)));
    out.writeI32(f.wordCount.value_or(std::int32_t(f.words.size())));
    out.writeI32(f.hoopCode);
    for (const std::int32_t v : f.extents)
        out.writeI32(v);
    for (const tagFixtureQuad& quad : f.margins) {
        for (const std::int32_t v : quad)
            out.writeI32(v);
    }
    for (const tagFixtureBlock& b : f.blocks)
        out.writeI32(b.paletteIndex);
    for (const tagFixtureBlock& b : f.blocks)
        out.writeI32(b.blockType);
    // A stitch offset past the tables leaves a gap of zeros before the words.
    if (f.stitchOffset && *f.stitchOffset > out.size())
        out.writeZeros(*f.stitchOffset - out.size());
    for (const std::uint16_t w : f.words)
        out.writeU16(w);
    // Header and tables fill whole groups of 4, so by default an odd number of 2-byte words gets 2
    // zeros and an even number none.
    out.writeZeros(f.padding.value_or(out.size() % 4 == 0 ? 0 : 2));
    out.writeBytes(f.extension);
    out.writeBytes(f.trailing);
    return out.take();
}

std::vector<std::uint8_t> BuildEditDataBlock(const EditDataFixture& f)
{
    // The default check value is the sum of the raw bytes of all records, modulo 2^32: {1, 2} and
    // {3} give 6. The record fields are not included.
    std::uint32_t sum = 0;
    for (const tagFixtureEditRecord& r : f.records) {
        for (const std::uint8_t b : r.raw)
            sum += b;
    }
    platform::ByteWriter out;
    out.writeU32(f.flags);
    out.writeU32(f.count.value_or(std::uint32_t(f.records.size())));
    out.writeU32(f.recordSize);
    out.writeU32(f.byteSum.value_or(sum));
    for (const tagFixtureEditRecord& r : f.records) {
        const std::size_t start = out.size();
        out.writeI32(r.kind);
        out.writeU32(r.rawSize.value_or(std::uint32_t(r.raw.size())));
        out.writeI32(r.x);
        out.writeI32(r.y);
        out.writeI32(r.scale);
        out.writeI32(r.angle);
        out.writeI32(r.flipH);
        out.writeI32(r.flipV);
        out.writeU8(r.positionFlag);
        // The fields take 33 bytes, so a smaller recordSize is raised to 33 to keep the
        // subtraction from going below zero. A recordSize of 36 adds 3 zeros. Above 4096 the size
        // is only stated in the header and the record takes 36 bytes.
        out.writeZeros(start + (f.recordSize <= 4096 ? std::max<std::size_t>(f.recordSize, 33) : 36) - out.size());
    }
    // The raw bytes stand together after the last record, in record order.
    for (const tagFixtureEditRecord& r : f.records)
        out.writeBytes(r.raw);
    return out.take();
}

std::vector<std::uint8_t> BuildSvdStyleImage(const StitchImageFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    platform::ByteWriter out;
    // The thread block sits between tables and words, so it counts in the offset: one block and
    // one thread give 116 + 8 + 48 = 172.
    out.writeU32(f.stitchOffset.value_or(116 + 8 * k + ThreadBlockSize(f.threads)));
    out.writeI32(21);
    out.writeBytes(std::array<std::uint8_t, 16> {'2', '0', '2', '4', '0', '1', '0', '2', '0', '3', '0', '4', '0', '5', 0, 0});
    out.writeI32(f.colorCount.value_or(std::int32_t(k)));
    out.writeI32(f.wordCount.value_or(std::int32_t(f.words.size())));
    out.writeI32(f.hoopCode);
    PutQuad(out, f.extents);
    // Four margin quads, 64 bytes, are part of the 116 counted above even though this fixture has
    // no margins to set.
    for (int i = 0; i < 4; ++i)
        PutQuad(out, NO_MARGIN);
    PutTables(out, f.blocks);
    out.writeBytes(BuildThreadInfoBlock(f.threads));
    PadTo(out, f.stitchOffset);
    PutWords(out, f.words);
    return out.take();
}

std::vector<std::uint8_t> BuildCompactImage(const StitchImageFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    platform::ByteWriter out;
    // The fixed part is only four 4-byte fields and the extents, 32 bytes, as there is no date,
    // hoop code or margins. One block and one thread put the words at 88.
    out.writeU32(f.stitchOffset.value_or(32 + 8 * k + ThreadBlockSize(f.threads)));
    out.writeU32(0);
    out.writeI32(f.colorCount.value_or(std::int32_t(k)));
    out.writeI32(f.wordCount.value_or(std::int32_t(f.words.size())));
    PutQuad(out, f.extents);
    PutTables(out, f.blocks);
    out.writeBytes(BuildThreadInfoBlock(f.threads));
    PadTo(out, f.stitchOffset);
    PutWords(out, f.words);
    return out.take();
}

std::vector<std::uint8_t> BuildLetteringRecord(const LetteringFixture& f)
{
    const std::uint32_t c = std::uint32_t(f.chars.size());
    platform::ByteWriter out;
    // The fields up to and including the custom thread take 132 bytes. Each letter adds 4 bytes to
    // each of three columns, so the glyphs of two letters start at 156.
    out.writeU32(f.glyphOffset.value_or(132 + 12 * c));
    out.writeU32(f.charCount.value_or(c));
    out.writeI32(f.kind);
    out.writeI32(f.lineMode);
    out.writeI32(f.savedLayoutId);
    out.writeI32(f.arc);
    out.writeI32(f.layoutId);
    out.writeF64(f.gapFactor);
    out.writeF64(f.arcRadius);
    out.writeF64(f.startAngle);
    out.writeF64(f.xScale);
    out.writeF64(f.yScale);
    out.writeI32(f.directionX);
    out.writeI32(f.directionY);
    out.writeF64(f.satinSpacing);
    out.writeI32(f.spacing);
    out.writeI32(f.paletteIndex);
    PutColor(out, f.customThread);
    // Gaps, size factors and glyph sizes are written as separate columns, with the glyph bytes
    // after them in the same letter order.
    for (const tagFixtureLetter& l : f.chars)
        out.writeI32(l.extraGap);
    for (const tagFixtureLetter& l : f.chars)
        out.writeI32(l.sizeFactor);
    for (const tagFixtureLetter& l : f.chars)
        out.writeU32(l.statedSize.value_or(std::uint32_t(l.glyph.size())));
    for (const tagFixtureLetter& l : f.chars)
        out.writeBytes(l.glyph);
    return out.take();
}

std::vector<std::uint8_t> BuildSvdPlus(const SvdPlusFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    const std::uint32_t stitchOffset =
        f.stitchOffset.value_or(136 + 8 * k + ThreadBlockSize(f.threads) + std::uint32_t(f.extension.size()));
    const std::uint32_t words = 2 * std::uint32_t(f.words.size());
    platform::ByteWriter out;
    out.writeU32(stitchOffset);
    out.writeI32(f.flags);
    out.writeBytes(f.dateStamp);
    out.writeI32(f.colorCount.value_or(std::int32_t(k)));
    out.writeI32(f.wordCount.value_or(std::int32_t(f.words.size())));
    out.writeI32(f.hoopCode);
    PutQuad(out, f.extents);
    for (const tagFixtureQuad& quad : f.margins)
        PutQuad(out, quad);
    PutTables(out, f.blocks);
    out.writeBytes(BuildThreadInfoBlock(f.threads, f.threadCount));
    out.writeU32(0);
    out.writeBytes(f.signature);
    out.writeU32(f.version);
    // The word bytes rounded up to a multiple of 4: three words are 6 bytes and count as 8. This
    // matches the padding of PutWords when stitchOffset is itself a multiple of 4.
    out.writeU32(f.editOffset.value_or(stitchOffset + (words + 3) / 4 * 4));
    out.writeBytes(f.extension);
    PadTo(out, stitchOffset);
    PutWords(out, f.words);
    out.writeBytes(f.editData);
    return out.take();
}

std::vector<std::uint8_t> BuildSvp(const SvpFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    platform::ByteWriter out;
    // 60 bytes before the tables and 16 after the threads, for signature, version and edit-data
    // offset, make 76.
    out.writeU32(f.stitchOffset.value_or(76 + 8 * k + ThreadBlockSize(f.threads)));
    out.writeU32(1);
    out.writeU32(0); // extension offset, patched below
    out.writeU32(0); // picture offset
    std::array<std::uint8_t, 16> stamp = f.dateStamp;
    // The mark takes the last two bytes of the stamp, over whatever the fixture put there.
    if (f.designMark) {
        stamp[14] = '@';
        stamp[15] = *f.designMark;
    }
    out.writeBytes(stamp);
    out.writeI32(f.colorCount.value_or(std::int32_t(k)));
    out.writeI32(f.wordCount.value_or(std::int32_t(f.words.size())));
    out.writeI32(f.hoopCode);
    PutQuad(out, f.extents);
    PutTables(out, f.blocks);
    out.writeBytes(BuildThreadInfoBlock(f.threads, f.threadCount));
    out.writeBytes(f.signature);
    // Remembered because tables and threads vary in length; the edit-data offset lies 4 bytes
    // further on.
    const std::size_t versionAt = out.size();
    out.writeU32(f.version.value_or(f.editData.empty() ? 0 : 1));
    out.writeU32(0); // edit-data offset
    PadTo(out, f.stitchOffset);
    PutWords(out, f.words);
    // Appends a block at the current end and patches its position into the header field at the
    // given place. An empty block leaves the field 0. A given offset is patched last, so it wins
    // even though the block has been written elsewhere.
    const auto place = [&](const std::vector<std::uint8_t>& block, std::size_t at, std::optional<std::uint32_t> given) {
        if (!block.empty()) {
            out.patchU32(at, std::uint32_t(out.size()));
            out.writeBytes(block);
        }
        if (given)
            out.patchU32(at, *given);
    };
    place(f.extension, 8, f.extensionOffset);
    place(f.picture, 12, f.pictureOffset);
    place(f.editData, versionAt + 4, f.editOffset);
    return out.take();
}

std::vector<std::uint8_t> BuildPictureParameterBlock(const tagFixturePictureParameters& p)
{
    platform::ByteWriter out;
    for (const std::int32_t v : p.integers)
        out.writeI32(v);
    for (const double v : p.sizes)
        out.writeF64(v);
    // The integers and sizes become the content of a single enhance block, whose stated size
    // follows from the bytes written.
    tagFixtureEnhanceBlock block;
    block.bytes = out.take();
    return BuildEnhanceBlock(std::span(&block, 1));
}

std::vector<std::uint8_t> BuildPictureBlock(std::span<const std::uint8_t> picture, std::int32_t valueA,
    std::int32_t valueB, std::optional<std::uint32_t> statedSize)
{
    platform::ByteWriter out;
    out.writeBytes(std::array<std::uint8_t, 4> {'S', 'V', 'P', 0});
    // The stated size leaves out the padding: a 5-byte picture states 5, ends at 21 after the
    // 16-byte header, and is filled to 24.
    out.writeU32(statedSize.value_or(std::uint32_t(picture.size())));
    out.writeI32(valueA);
    out.writeI32(valueB);
    out.writeBytes(picture);
    out.writeZeros((4 - out.size() % 4) % 4);
    return out.take();
}

} // namespace testing_support
