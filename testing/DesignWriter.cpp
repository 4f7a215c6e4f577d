#include "testing/DesignWriter.h"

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

} // namespace testing_support
