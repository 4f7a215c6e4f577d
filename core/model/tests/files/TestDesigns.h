#pragma once
// Designs and reader calls shared by the design file tests.

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "system/ByteReader.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace files_test {

// A validated design of the words with one default block per entry of palette.
inline void MakeDesign(CEmbData& design, std::initializer_list<WORD> words, std::initializer_list<int> palette = {1})
{
    design.AllocLayers(int(palette.size()));
    std::size_t i = 0;
    for (const int index : palette)
        design.Layers()[i++].m_paletteIndex = index;
    design.AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), design.Words().begin());
    design.Validate();
}

// The local time every writer test stamps: 2024-01-02 03:04:05.
inline bool FixedTime(tagLocalTime& t)
{
    t = {2024, 1, 2, 3, 4, 5};
    return true;
}

// The error a reader throws for the bytes, or 0 when it reads them.
template <class Reader>
int ReadError(Reader reader, std::span<const std::uint8_t> bytes, CEmbFile& file, CEmbData& target)
{
    platform::ByteReader in(bytes);
    try {
        reader(in, file, target);
    } catch (CEmbFile::FileErrorInfo error) {
        return error;
    }
    return 0;
}

inline std::vector<WORD> WordsOf(const CEmbData& design) { return {design.Words().begin(), design.Words().end()}; }

} // namespace files_test
