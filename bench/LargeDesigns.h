#pragma once
// The large designs the drawing benchmarks redraw: the document's limits, 200,000 stitch words
// in 200 colour blocks.

#include "model/stitch/EmbData.h"
#include "model/stitch/Rounding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace bench_designs {

constexpr int DESIGN_WORDS = 200000;
constexpr int DESIGN_BLOCKS = 200;

// Each block a circle of short stitches a little wider than the one before, so that the design
// fills about 160 x 160 mm around its centre.
inline std::unique_ptr<CEmbData> MakeCircles()
{
    std::vector<WORD> words;
    words.reserve(DESIGN_WORDS + 1);
    int x = 0;
    int y = 0;
    const auto moveTo = [&](int tx, int ty) {
        words.push_back(MakeMove(tx - x, ty - y));
        x = tx;
        y = ty;
    };
    for (int block = 0; block < DESIGN_BLOCKS; ++block) {
        const double radius = 200 + 3 * block;
        if (block > 0) {
            words.push_back(MakeCommand(STITCH_CMD_COLOR));
            moveTo(RoundToInt(radius), 0);
        }
        const int stitches = DESIGN_WORDS / DESIGN_BLOCKS - (block > 0 ? 2 : 0);
        for (int k = 1; k <= stitches; ++k) {
            const double angle = 2 * std::numbers::pi * k / stitches;
            moveTo(RoundToInt(radius * std::cos(angle)), RoundToInt(radius * std::sin(angle)));
        }
    }
    words.push_back(STITCH_WORD_END);

    auto data = std::make_unique<CEmbData>();
    data->AllocLayers(DESIGN_BLOCKS);
    for (int block = 0; block < DESIGN_BLOCKS; ++block)
        data->Layers()[std::size_t(block)].m_paletteIndex = block % 78 + 1;
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    data->Validate();
    return data;
}

} // namespace bench_designs
