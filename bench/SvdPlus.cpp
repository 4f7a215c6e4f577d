// Opening a svd+ document of the document's limit of 50 nodes: plain designs, groups and
// lettering objects. A read rebuilds every node, so the lettering is laid out again.

#include "model/files/EmbFile.h"
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "stitchfont/GlyphBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int NODES = 50;
// Includes the colour change and the end word, so a design has 1,998 moves.
constexpr int WORDS_PER_DESIGN = 2000;

// A constant clock makes the written document independent of when the benchmark runs.
bool FixedTime(tagLocalTime& t)
{
    t = {2024, 1, 2, 3, 4, 5};
    return true;
}

// Rows of zigzag stitches in two colour blocks.
std::unique_ptr<CEmbData> Design(int i)
{
    auto d = std::make_unique<CEmbData>();
    d->AllocLayers(2);
    // The remainder keeps the index within 1 to 78: i = 3 gives 4 here and 11 for the second
    // block.
    d->Layers()[0].m_paletteIndex = 1 + i % 78;
    d->Layers()[1].m_paletteIndex = 1 + (i + 7) % 78;
    d->AllocStitches(WORDS_PER_DESIGN);
    const auto words = d->Words();
    // Twenty moves to the right are followed by twenty to the left, so x returns to its start
    // every 40 words while y steps down and up by 1. The last word is left for the end mark.
    for (int w = 0; w < WORDS_PER_DESIGN - 1; ++w)
        words[std::size_t(w)] = MakeMove(w % 40 < 20 ? 5 : -5, w % 2 ? 1 : -1);
    // Replaces the move at word 1000, which starts the second of the two blocks allocated above.
    words[WORDS_PER_DESIGN / 2] = MakeCommand(STITCH_CMD_COLOR);
    words[WORDS_PER_DESIGN - 1] = STITCH_WORD_END;
    d->Validate();
    // Spreads the designs out: i = 10 lands at x = -300, y = -20 and is turned by 70 degrees. The
    // extents are updated afterwards because the placement changes them.
    d->SetPos(i * 20 - 500, (i % 7) * 40 - 140);
    d->SetAngle(i * 7);
    d->UpdateExtents();
    return d;
}

// Eight copies of one glyph are laid out as a single object. DocumentBytes asks for i = 9, 19, 29,
// 39 and 49, all odd, so each of the five also gets an arc and spacing.
std::unique_ptr<CEmbNode> Lettering(int i)
{
    auto d = std::make_unique<CEmbCompData>();
    const std::vector<std::uint8_t> glyph = stitchfont::satinLetter().bytes();
    for (int c = 0; c < 8; ++c) {
        CEmbCompChar letter;
        letter.SetGlyphData(glyph);
        d->m_chars.push_back(letter);
    }
    d->Expand();
    d->RemoveSeparators();
    d->Recenter();
    d->SetPos(0, i * 10);
    if (i % 2)
        d->SetArcSpacing(4, 10);
    return d;
}

// The group owns both children. Its extents are updated once the children are in and again after
// the turn, which moves them.
std::unique_ptr<CEmbNode> Group(int i)
{
    auto g = std::make_unique<CEmbGroup>();
    g->AddChild(Design(i));
    g->AddChild(Design(i + 1));
    g->UpdateExtents();
    g->Rotate(15);
    g->UpdateExtents();
    return g;
}

// 40 designs, 5 groups of two and 5 lettering objects of 8 letters.
const std::vector<std::uint8_t>& DocumentBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::unique_ptr<CEmbNode>> nodes;
        for (int i = 0; i < NODES; ++i)
            nodes.push_back(i % 10 == 4 ? Group(i) : i % 10 == 9 ? Lettering(i) : Design(i));
        // These pointers do not own the nodes, so the vector above has to outlive the write.
        std::vector<const CEmbNode*> list;
        for (const auto& n : nodes)
            list.push_back(n.get());
        CEmbData flattened;
        CEmbConvert().Convert(flattened, list);
        CEmbFile file(EMB_FILE_SVD_PLUS);
        file.SetLocalTimeSource(FixedTime);
        std::vector<std::uint8_t> out;
        file.WriteDesign(out, flattened, list);
        return out;
    }();
    return bytes;
}

void BM_ReadSvdPlus50Nodes(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = DocumentBytes();
    CEmbFile file(EMB_FILE_SVD_PLUS);
    CEmbData design;
    for (auto _ : state) {
        if (!file.ReadMemory(bytes, design) || file.GetEditCount() != NODES) {
            state.SkipWithError("the document did not read");
            break;
        }
        // ReadMemory alone does not hand out the nodes; each is made by CreateNode and dropped at
        // the end of its turn, so a pass also pays for destroying them.
        for (int i = 0; i < NODES; ++i) {
            const auto node = file.CreateNode(i);
            if (!node) {
                state.SkipWithError("a node did not decode");
                break;
            }
            benchmark::DoNotOptimize(node.get());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ReadSvdPlus50Nodes)->Unit(benchmark::kMillisecond);

} // namespace
