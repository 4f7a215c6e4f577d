#pragma once
// The large designs the drawing benchmarks redraw: the document's limits, 200,000 stitch words
// in 200 colour blocks.

#include "model/stitch/EmbData.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace bench_designs {

constexpr int DESIGN_WORDS = 200000;
constexpr int DESIGN_BLOCKS = 200;

// Stitch words walking from point to point, each move one word.
struct tagWordPath {
    std::vector<WORD> words;
    int x = 0;
    int y = 0;

    void MoveTo(int tx, int ty)
    {
        words.push_back(MakeMove(tx - x, ty - y));
        x = tx;
        y = ty;
    }
};

// A validated design of the words, its blocks in palette rows 1 to 78 in turn.
inline std::unique_ptr<CEmbData> FromWords(const std::vector<WORD>& words)
{
    auto data = std::make_unique<CEmbData>();
    data->AllocLayers(DESIGN_BLOCKS);
    for (int block = 0; block < DESIGN_BLOCKS; ++block)
        data->Layers()[std::size_t(block)].m_paletteIndex = block % 78 + 1;
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    data->Validate();
    return data;
}

// Each block a circle of short stitches a little wider than the one before, so that the design
// fills about 160 x 160 mm around its centre.
inline std::unique_ptr<CEmbData> MakeCircles()
{
    tagWordPath path;
    path.words.reserve(DESIGN_WORDS + 2 * DESIGN_BLOCKS);
    for (int block = 0; block < DESIGN_BLOCKS; ++block) {
        const double radius = 200 + 3 * block;
        if (block > 0) {
            path.words.push_back(MakeCommand(STITCH_CMD_COLOR));
            path.MoveTo(RoundToInt(radius), 0);
        }
        const int stitches = DESIGN_WORDS / DESIGN_BLOCKS - (block > 0 ? 2 : 0);
        for (int k = 1; k <= stitches; ++k) {
            const double angle = 2 * std::numbers::pi * k / stitches;
            path.MoveTo(RoundToInt(radius * std::cos(angle)), RoundToInt(radius * std::sin(angle)));
        }
    }
    path.words.push_back(STITCH_WORD_END);
    return FromWords(path.words);
}

// The 200 x 360 mm hoop filled edge to edge: rows of short stitches from side to side, one
// unit apart, 18 rows a block.
inline std::unique_ptr<CEmbData> MakeHoopFill()
{
    constexpr int HALF_WIDTH = 1000;
    constexpr int HALF_HEIGHT = 1800;
    constexpr int ROWS = 2 * HALF_HEIGHT;
    constexpr int ROWS_PER_BLOCK = ROWS / DESIGN_BLOCKS;
    constexpr int STITCHES_PER_ROW = DESIGN_WORDS / ROWS;
    tagWordPath path;
    path.words.reserve(DESIGN_WORDS + 2 * DESIGN_BLOCKS);
    while (path.x != -HALF_WIDTH || path.y != -HALF_HEIGHT) { // jumps to the first corner
        path.words.push_back(MakeCommand(STITCH_CMD_JUMP));
        path.MoveTo(std::max(path.x - STITCH_MAX_MOVE, -HALF_WIDTH), std::max(path.y - STITCH_MAX_MOVE, -HALF_HEIGHT));
    }
    for (int row = 0; row < ROWS; ++row) {
        if (row > 0 && row % ROWS_PER_BLOCK == 0) {
            path.words.push_back(MakeCommand(STITCH_CMD_COLOR));
            path.MoveTo(path.x, path.y);
        }
        const int side = row % 2 == 0 ? -HALF_WIDTH : HALF_WIDTH;
        for (int k = 1; k <= STITCHES_PER_ROW; ++k)
            path.MoveTo(side + (-2 * side) * k / STITCHES_PER_ROW, -HALF_HEIGHT + row + (k == STITCHES_PER_ROW));
    }
    path.words.push_back(STITCH_WORD_END);
    return FromWords(path.words);
}

} // namespace bench_designs
