#include "testing/DesignWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace testing_support {

namespace {

void PutU8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) { PutU32(out, std::uint32_t(v)); }

void PutBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutF64(std::vector<std::uint8_t>& out, double v)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        out.push_back(std::uint8_t(bits >> (8 * i)));
}

void PutQuad(std::vector<std::uint8_t>& out, const tagFixtureQuad& quad)
{
    for (const std::int32_t v : quad)
        PutI32(out, v);
}

void PutTables(std::vector<std::uint8_t>& out, std::span<const tagFixtureBlock> blocks)
{
    for (const tagFixtureBlock& b : blocks)
        PutI32(out, b.paletteIndex);
    for (const tagFixtureBlock& b : blocks)
        PutI32(out, b.blockType);
}

// The words, then zeros up to a multiple of 4.
void PutWords(std::vector<std::uint8_t>& out, std::span<const std::uint16_t> words)
{
    for (const std::uint16_t w : words) {
        PutU8(out, std::uint8_t(w));
        PutU8(out, std::uint8_t(w >> 8));
    }
    out.resize((out.size() + 3) / 4 * 4, 0);
}

// Zeros up to offset, for a field that points past what is written.
void PadTo(std::vector<std::uint8_t>& out, std::optional<std::uint32_t> offset)
{
    if (offset && *offset > out.size() && *offset - out.size() < (1u << 20))
        out.resize(*offset, 0);
}

void PatchU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

std::uint32_t ThreadBlockSize(std::span<const tagFixtureThread> threads) { return 4 + 44 * std::uint32_t(threads.size()); }

void PutColor(std::vector<std::uint8_t>& out, const tagColorData& c)
{
    PutU8(out, c.red);
    PutU8(out, c.green);
    PutU8(out, c.blue);
    PutU8(out, c.makerId);
    PutI32(out, c.number);
    PutBytes(out, {reinterpret_cast<const std::uint8_t*>(c.name), sizeof c.name});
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
    std::strncpy(c.name, name, sizeof c.name - 1);
    return c;
}

std::vector<std::uint8_t> BuildThreadInfoBlock(std::span<const tagFixtureThread> threads, std::optional<std::int32_t> count)
{
    std::vector<std::uint8_t> out;
    PutI32(out, count.value_or(std::int32_t(threads.size())));
    for (const tagFixtureThread& t : threads) {
        PutI32(out, t.blockIndex);
        PutColor(out, t.color);
    }
    return out;
}

std::vector<std::uint8_t> BuildEnhanceBlock(std::span<const tagFixtureEnhanceBlock> blocks, std::optional<std::uint8_t> count)
{
    std::vector<std::uint8_t> out = {'E', 'N', 'H', 'A', 'N', 'C', 'E'};
    PutU8(out, count.value_or(std::uint8_t(blocks.size())));
    for (const tagFixtureEnhanceBlock& b : blocks) {
        PutU32(out, b.kind);
        PutU32(out, b.statedSize.value_or(std::uint32_t(b.bytes.size())));
    }
    for (const tagFixtureEnhanceBlock& b : blocks)
        PutBytes(out, b.bytes);
    return out;
}

std::vector<std::uint8_t> BuildSvd(const SvdFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    std::vector<std::uint8_t> out;
    PutU32(out, f.stitchOffset.value_or(116 + 8 * k));
    PutI32(out, f.flags);
    PutBytes(out, f.dateStamp);
    PutI32(out, f.colorCount.value_or(std::int32_t(k)));
    PutI32(out, f.wordCount.value_or(std::int32_t(f.words.size())));
    PutI32(out, f.hoopCode);
    for (const std::int32_t v : f.extents)
        PutI32(out, v);
    for (const tagFixtureQuad& quad : f.margins) {
        for (const std::int32_t v : quad)
            PutI32(out, v);
    }
    for (const tagFixtureBlock& b : f.blocks)
        PutI32(out, b.paletteIndex);
    for (const tagFixtureBlock& b : f.blocks)
        PutI32(out, b.blockType);
    // A stitch offset past the tables leaves a gap of zeros before the words.
    if (f.stitchOffset && *f.stitchOffset > out.size())
        out.resize(*f.stitchOffset, 0);
    for (const std::uint16_t w : f.words) {
        PutU8(out, std::uint8_t(w));
        PutU8(out, std::uint8_t(w >> 8));
    }
    out.resize(out.size() + f.padding.value_or(out.size() % 4 == 0 ? 0 : 2), 0);
    PutBytes(out, f.extension);
    PutBytes(out, f.trailing);
    return out;
}

std::vector<std::uint8_t> BuildEditDataBlock(const EditDataFixture& f)
{
    std::uint32_t sum = 0;
    for (const tagFixtureEditRecord& r : f.records) {
        for (const std::uint8_t b : r.raw)
            sum += b;
    }
    std::vector<std::uint8_t> out;
    PutU32(out, f.flags);
    PutU32(out, f.count.value_or(std::uint32_t(f.records.size())));
    PutU32(out, f.recordSize);
    PutU32(out, f.byteSum.value_or(sum));
    for (const tagFixtureEditRecord& r : f.records) {
        const std::size_t start = out.size();
        PutI32(out, r.kind);
        PutU32(out, r.rawSize.value_or(std::uint32_t(r.raw.size())));
        PutI32(out, r.x);
        PutI32(out, r.y);
        PutI32(out, r.scale);
        PutI32(out, r.angle);
        PutI32(out, r.flipH);
        PutI32(out, r.flipV);
        PutU8(out, r.positionFlag);
        out.resize(start + (f.recordSize <= 4096 ? std::max<std::size_t>(f.recordSize, 33) : 36), 0);
    }
    for (const tagFixtureEditRecord& r : f.records)
        PutBytes(out, r.raw);
    return out;
}

std::vector<std::uint8_t> BuildSvdStyleImage(const StitchImageFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    std::vector<std::uint8_t> out;
    PutU32(out, f.stitchOffset.value_or(116 + 8 * k + ThreadBlockSize(f.threads)));
    PutI32(out, 21);
    PutBytes(out, std::array<std::uint8_t, 16> {'2', '0', '2', '4', '0', '1', '0', '2', '0', '3', '0', '4', '0', '5', 0, 0});
    PutI32(out, f.colorCount.value_or(std::int32_t(k)));
    PutI32(out, f.wordCount.value_or(std::int32_t(f.words.size())));
    PutI32(out, f.hoopCode);
    PutQuad(out, f.extents);
    for (int i = 0; i < 4; ++i)
        PutQuad(out, NO_MARGIN);
    PutTables(out, f.blocks);
    PutBytes(out, BuildThreadInfoBlock(f.threads));
    PadTo(out, f.stitchOffset);
    PutWords(out, f.words);
    return out;
}

std::vector<std::uint8_t> BuildCompactImage(const StitchImageFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    std::vector<std::uint8_t> out;
    PutU32(out, f.stitchOffset.value_or(32 + 8 * k + ThreadBlockSize(f.threads)));
    PutU32(out, 0);
    PutI32(out, f.colorCount.value_or(std::int32_t(k)));
    PutI32(out, f.wordCount.value_or(std::int32_t(f.words.size())));
    PutQuad(out, f.extents);
    PutTables(out, f.blocks);
    PutBytes(out, BuildThreadInfoBlock(f.threads));
    PadTo(out, f.stitchOffset);
    PutWords(out, f.words);
    return out;
}

std::vector<std::uint8_t> BuildLetteringRecord(const LetteringFixture& f)
{
    const std::uint32_t c = std::uint32_t(f.chars.size());
    std::vector<std::uint8_t> out;
    PutU32(out, f.glyphOffset.value_or(132 + 12 * c));
    PutU32(out, f.charCount.value_or(c));
    PutI32(out, f.kind);
    PutI32(out, f.lineMode);
    PutI32(out, f.savedLayoutId);
    PutI32(out, f.arc);
    PutI32(out, f.layoutId);
    PutF64(out, f.gapFactor);
    PutF64(out, f.arcRadius);
    PutF64(out, f.startAngle);
    PutF64(out, f.xScale);
    PutF64(out, f.yScale);
    PutI32(out, f.directionX);
    PutI32(out, f.directionY);
    PutF64(out, f.satinSpacing);
    PutI32(out, f.spacing);
    PutI32(out, f.paletteIndex);
    PutColor(out, f.customThread);
    for (const tagFixtureLetter& l : f.chars)
        PutI32(out, l.extraGap);
    for (const tagFixtureLetter& l : f.chars)
        PutI32(out, l.sizeFactor);
    for (const tagFixtureLetter& l : f.chars)
        PutU32(out, l.statedSize.value_or(std::uint32_t(l.glyph.size())));
    for (const tagFixtureLetter& l : f.chars)
        PutBytes(out, l.glyph);
    return out;
}

std::vector<std::uint8_t> BuildSvdPlus(const SvdPlusFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    const std::uint32_t stitchOffset =
        f.stitchOffset.value_or(136 + 8 * k + ThreadBlockSize(f.threads) + std::uint32_t(f.extension.size()));
    const std::uint32_t words = 2 * std::uint32_t(f.words.size());
    std::vector<std::uint8_t> out;
    PutU32(out, stitchOffset);
    PutI32(out, f.flags);
    PutBytes(out, f.dateStamp);
    PutI32(out, f.colorCount.value_or(std::int32_t(k)));
    PutI32(out, f.wordCount.value_or(std::int32_t(f.words.size())));
    PutI32(out, f.hoopCode);
    PutQuad(out, f.extents);
    for (const tagFixtureQuad& quad : f.margins)
        PutQuad(out, quad);
    PutTables(out, f.blocks);
    PutBytes(out, BuildThreadInfoBlock(f.threads, f.threadCount));
    PutU32(out, 0);
    PutBytes(out, f.signature);
    PutU32(out, f.version);
    PutU32(out, f.editOffset.value_or(stitchOffset + (words + 3) / 4 * 4));
    PutBytes(out, f.extension);
    PadTo(out, stitchOffset);
    PutWords(out, f.words);
    PutBytes(out, f.editData);
    return out;
}

std::vector<std::uint8_t> BuildSvp(const SvpFixture& f)
{
    const std::uint32_t k = std::uint32_t(f.blocks.size());
    std::vector<std::uint8_t> out;
    PutU32(out, f.stitchOffset.value_or(76 + 8 * k + ThreadBlockSize(f.threads)));
    PutU32(out, 1);
    PutU32(out, 0); // extension offset, patched below
    PutU32(out, 0); // picture offset
    std::array<std::uint8_t, 16> stamp = f.dateStamp;
    if (f.designMark) {
        stamp[14] = '@';
        stamp[15] = *f.designMark;
    }
    PutBytes(out, stamp);
    PutI32(out, f.colorCount.value_or(std::int32_t(k)));
    PutI32(out, f.wordCount.value_or(std::int32_t(f.words.size())));
    PutI32(out, f.hoopCode);
    PutQuad(out, f.extents);
    PutTables(out, f.blocks);
    PutBytes(out, BuildThreadInfoBlock(f.threads, f.threadCount));
    PutBytes(out, f.signature);
    const std::size_t versionAt = out.size();
    PutU32(out, f.version.value_or(f.editData.empty() ? 0 : 1));
    PutU32(out, 0); // edit-data offset
    PadTo(out, f.stitchOffset);
    PutWords(out, f.words);
    const auto place = [&](const std::vector<std::uint8_t>& block, std::size_t at, std::optional<std::uint32_t> given) {
        if (!block.empty()) {
            PatchU32(out, at, std::uint32_t(out.size()));
            PutBytes(out, block);
        }
        if (given)
            PatchU32(out, at, *given);
    };
    place(f.extension, 8, f.extensionOffset);
    place(f.picture, 12, f.pictureOffset);
    place(f.editData, versionAt + 4, f.editOffset);
    return out;
}

std::vector<std::uint8_t> BuildPictureParameterBlock(const tagFixturePictureParameters& p)
{
    tagFixtureEnhanceBlock block;
    for (const std::int32_t v : p.integers)
        PutI32(block.bytes, v);
    for (const double v : p.sizes)
        PutF64(block.bytes, v);
    return BuildEnhanceBlock(std::span(&block, 1));
}

std::vector<std::uint8_t> BuildPictureBlock(std::span<const std::uint8_t> picture, std::int32_t valueA,
    std::int32_t valueB, std::optional<std::uint32_t> statedSize)
{
    std::vector<std::uint8_t> out = {'S', 'V', 'P', 0};
    PutU32(out, statedSize.value_or(std::uint32_t(picture.size())));
    PutI32(out, valueA);
    PutI32(out, valueB);
    PutBytes(out, picture);
    out.resize((out.size() + 3) / 4 * 4, 0);
    return out;
}

} // namespace testing_support
