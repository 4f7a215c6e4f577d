// Reading and writing a design of the document's limits: 200,000 stitch words in 200 colour
// blocks. Copying the svd file's bytes is the floor that reading is measured against.

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Builds its inputs in memory and times four operations on them: a plain copy, an svd read, an svd
// write and a DST read. The svd benchmarks and the copy share one design, which Fill makes, Design
// keeps and SvdBytes writes out through CEmbFile; DstBytes lays out its records by hand instead.
// Every input is built on first use and kept, and each benchmark fetches its own before the timed
// loop, so building stays out of the measurement.
constexpr int DESIGN_WORDS = 200000;
constexpr int DESIGN_BLOCKS = 200;
constexpr int WORDS_PER_BLOCK = DESIGN_WORDS / DESIGN_BLOCKS;

// A constant answer in place of the clock, so that what is written does not vary with the moment
// of the run.
bool FixedTime(tagLocalTime& t)
{
    t = {2024, 1, 2, 3, 4, 5};
    return true;
}

// Rows of zigzag stitches; each block after the first opens with a colour change.
bool Fill(CEmbData& d)
{
    d.AllocLayers(DESIGN_BLOCKS);
    d.AllocStitches(DESIGN_WORDS);
    const auto words = d.Words();
    std::size_t w = 0;
    for (int block = 0; block < DESIGN_BLOCKS; ++block) {
        d.Layers()[std::size_t(block)].m_paletteIndex = 1 + block % 78;
        // One past the block's last word: 1000 for block 0, 2000 for block 1, but 199999 for the
        // last block, which leaves the final word free for the end mark. The colour command and
        // its move count towards the block, so block 1 has 998 stitches.
        const std::size_t end = std::size_t(block + 1) * WORDS_PER_BLOCK - (block + 1 == DESIGN_BLOCKS ? 1 : 0);
        if (block > 0) {
            words[w++] = MakeCommand(STITCH_CMD_COLOR);
            words[w++] = MakeMove(-40, -60);
        }
        for (int i = 0; w < end; ++i)
            words[w++] = MakeMove(i % 40 < 20 ? 25 : -25, i % 2 ? 1 : -1);
    }
    words[w] = STITCH_WORD_END;
    return d.Validate();
}

const CEmbData& Design()
{
    static CEmbData design;
    // The initialiser of a function static runs once, so only the first call fills the design.
    static const bool filled = Fill(design);
    (void)filled;
    return design;
}

const std::vector<std::uint8_t>& SvdBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        CEmbFile file(EMB_FILE_SVD);
        file.SetLocalTimeSource(FixedTime);
        std::vector<std::uint8_t> out;
        file.Write(out, Design());
        return out;
    }();
    return bytes;
}

// The same stitches as DST records: stitches of (+-25, +-1), colour changes with a move.
const std::vector<std::uint8_t>& DstBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        // x +27 -3 +1 = 25 and the reverse; y +1 or -1.
        constexpr std::uint8_t RIGHT_UP[3] = {0x81, 0x06, 0x03};
        constexpr std::uint8_t RIGHT_DOWN[3] = {0x41, 0x06, 0x03};
        constexpr std::uint8_t LEFT_UP[3] = {0x82, 0x09, 0x03};
        constexpr std::uint8_t LEFT_DOWN[3] = {0x42, 0x09, 0x03};
        constexpr std::uint8_t COLOR[3] = {0x00, 0x00, 0xC3};
        constexpr std::uint8_t END[3] = {0x00, 0x00, 0xF3};
        std::vector<std::uint8_t> out(512, ' ');
        // Taking the array by reference keeps its length in the type: only three-byte records
        // compile, and r + 3 is exactly their end.
        auto put = [&](const std::uint8_t (&r)[3]) { out.insert(out.end(), r, r + 3); };
        for (int block = 0; block < DESIGN_BLOCKS; ++block) {
            if (block > 0)
                put(COLOR);
            // 996 stitches a block, in the same zigzag order as Fill. With 199 colour records and
            // the end record that makes 199,400 records, or 598,712 bytes with the 512 in front.
            for (int i = 0; i < WORDS_PER_BLOCK - 4; ++i)
                put(i % 40 < 20 ? (i % 2 ? RIGHT_UP : RIGHT_DOWN) : (i % 2 ? LEFT_UP : LEFT_DOWN));
        }
        put(END);
        return out;
    }();
    return bytes;
}

void BM_Memcpy400k(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = SvdBytes();
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so that it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_Memcpy400k);

void BM_ReadSvd200k(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = SvdBytes();
    CEmbFile file(EMB_FILE_SVD);
    CEmbData design;
    for (auto _ : state) {
        if (!file.ReadMemory(bytes, design))
            state.SkipWithError("the design did not read");
        benchmark::DoNotOptimize(design.Words().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadSvd200k);

void BM_WriteSvd200k(benchmark::State& state)
{
    const CEmbData& design = Design();
    CEmbFile file(EMB_FILE_SVD);
    file.SetLocalTimeSource(FixedTime);
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        if (!file.Write(out, design))
            state.SkipWithError("the design was not written");
        benchmark::DoNotOptimize(out.data());
    }
    // Taken after the loop, because out is empty until the first write.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size()));
}
BENCHMARK(BM_WriteSvd200k);

void BM_ReadDst200k(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = DstBytes();
    CEmbFile file(EMB_FILE_DST);
    CEmbData design;
    for (auto _ : state) {
        if (!file.ReadMemory(bytes, design))
            state.SkipWithError("the design did not read");
        benchmark::DoNotOptimize(design.Words().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadDst200k);

} // namespace
