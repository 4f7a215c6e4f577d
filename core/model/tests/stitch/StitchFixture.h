/*
 * Puts literal stitch words and blocks into a data object and reads them back as plain vectors, so
 * that a test can state its input and its expected result as lists. Nothing here validates: a test
 * fills the data, calls Validate itself and then compares.
 */
#pragma once
// Small designs built from literal stitch words.

#include "model/stitch/EmbData.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace stitch_fixture {

// Blocks get palette indexes 1, 2, 3 ... so that tests can tell them apart.
template <class Data = CEmbData>
void Fill(Data& data, std::initializer_list<WORD> words, int blocks)
{
    data.Clear();
    // A count of zero, like an empty word list below, leaves that part as Clear left it, which
    // gives tests data without blocks or without words.
    if (blocks > 0) {
        data.AllocLayers(blocks);
        for (int i = 0; i < blocks; ++i)
            data.Layers()[i].m_paletteIndex = i + 1;
    }
    if (words.size() > 0) {
        data.AllocStitches(int(words.size()));
        std::copy(words.begin(), words.end(), data.Words().begin());
    }
}

inline std::vector<WORD> WordsOf(const CEmbData& data)
{
    return {data.Words().begin(), data.Words().end()};
}

inline std::vector<int> PalettesOf(const CEmbData& data)
{
    std::vector<int> out;
    for (const CLayerInfo& layer : data.Layers())
        out.push_back(layer.m_paletteIndex);
    return out;
}

constexpr WORD JUMP = MakeCommand(STITCH_CMD_JUMP);
constexpr WORD JUMP2 = MakeCommand(STITCH_CMD_JUMP2);
constexpr WORD COLOR = MakeCommand(STITCH_CMD_COLOR);
constexpr WORD SEPARATOR = MakeCommand(STITCH_CMD_SEPARATOR);
constexpr WORD END = STITCH_WORD_END;
constexpr WORD UNKNOWN = MakeCommand(0x20);

} // namespace stitch_fixture
