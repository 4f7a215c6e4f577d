// Flattening a full document: 50 designs of 4,000 words each, some turned, mirrored or
// scaled, some inside groups, into one stitch stream (what every save and machine write does).

#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Times CEmbConvert turning a list of placed nodes into one target design. MakeNode generates the
// words of each design from a seed, and MakeDocument validates the design, places it and puts it
// in the list, either alone or in a group of two. The document is built once before the loop, and
// every pass converts the same nodes into the same target. A design that fails to validate skips
// the benchmark.
constexpr int NODE_COUNT = 50;
constexpr int WORDS_PER_NODE = 4000;

// Zigzag stitches, a jump run every 500 words and one colour change halfway.
std::unique_ptr<CEmbData> MakeNode(std::uint32_t seed)
{
    std::vector<WORD> words;
    words.reserve(WORDS_PER_NODE);
    const auto random = [&](int range) {
        // Unsigned arithmetic wraps, so overflow is well defined here. The result lies in -range
        // to range: for range 5 the remainder by 11 is 0 to 10, less 5.
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(2 * range + 1)) - range;
    };
    int side = 1;
    bool changed = false;
    // A pass adds at most five words, so even with the end word the total stays within the 4000
    // reserved; it comes to 3993.
    while (int(words.size()) < WORDS_PER_NODE - 8) {
        const int n = int(words.size());
        // Tested before the jump run, so at 2000 words the colour change takes the place of the
        // jumps.
        if (!changed && n >= WORDS_PER_NODE / 2) {
            changed = true;
            words.push_back(MakeCommand(STITCH_CMD_COLOR));
            words.push_back(MakeMove(random(50), random(50)));
            words.push_back(MakeMove(1, 1));
        } else if (n % 500 == 0) {
            for (int j = 0; j < 2; ++j) {
                words.push_back(MakeCommand(STITCH_CMD_JUMP));
                words.push_back(MakeMove(random(100), random(100)));
            }
            words.push_back(MakeMove(2, 2));
        } else {
            side = -side;
            words.push_back(MakeMove(side * 35 + random(5), random(6)));
        }
    }
    words.push_back(STITCH_WORD_END);

    auto data = std::make_unique<CEmbData>();
    data->AllocLayers(2);
    data->Layers()[0].m_paletteIndex = 1 + int(seed % 78);
    data->Layers()[1].m_paletteIndex = 1 + int((seed >> 8) % 78);
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    return data;
}

// The document's nodes: the list holds groups and designs in sewing order.
struct tagDocument {
    // Keeps the top-level nodes alive for the plain pointers below, which stay valid as this
    // vector grows because only the unique_ptrs move.
    std::vector<std::unique_ptr<CEmbNode>> owned;
    std::vector<const CEmbNode*> nodes;
};

bool MakeDocument(tagDocument& doc)
{
    std::unique_ptr<CEmbGroup> group;
    for (int i = 0; i < NODE_COUNT; ++i) {
        auto node = MakeNode(std::uint32_t(1000 + i));
        if (!node->Validate())
            return false;
        node->SetPosExact(-800 + 37.5 * (i % 10), -600 + 250.25 * (i / 10));
        node->SetFlip(i % 7 == 3, i % 5 == 1);
        node->SetAngle((i * 37) % 360);
        node->SetScale(80 + (i % 4) * 20);
        // The third and fourth node of every six share a group.
        if (i % 6 == 2) {
            // Held back until the next pass adds the second child: node 2 opens a group and node 3
            // completes it. With 50 nodes every group is completed; a count of 51 would end on an
            // open one, which would never reach the document.
            group = std::make_unique<CEmbGroup>();
            group->AddChild(std::move(node));
            continue;
        }
        if (group) {
            group->AddChild(std::move(node));
            group->UpdateExtents();
            doc.nodes.push_back(group.get());
            // The move leaves group null, so the next node is listed on its own.
            doc.owned.push_back(std::move(group));
            continue;
        }
        doc.nodes.push_back(node.get());
        doc.owned.push_back(std::move(node));
    }
    return true;
}

void BM_Flatten50x4000(benchmark::State& state)
{
    tagDocument doc;
    if (!MakeDocument(doc)) {
        state.SkipWithError("a design does not validate");
        return;
    }
    CEmbConvert convert;
    CEmbData target;
    for (auto _ : state) {
        if (!convert.Convert(target, doc.nodes)) {
            state.SkipWithError("the document does not flatten");
            return;
        }
        benchmark::DoNotOptimize(target.Words().data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(NODE_COUNT) * WORDS_PER_NODE);
}
BENCHMARK(BM_Flatten50x4000);

} // namespace
