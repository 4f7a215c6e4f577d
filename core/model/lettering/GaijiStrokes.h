#pragma once
// The stroke file "minchou.exd" of the extra characters: entries of a code (high byte first), a
// little-endian 16-bit length L and L bytes of strokes. The strokes are pairs of signed bytes
// (x, y; y up) in stitch words: a first byte 0x80 marks a command in the second (0x10 the end,
// 2 or 4 a jump by the next pair, anything else nothing); every other pair is a line by its
// move. The file is indexed once when it is opened.

#include "system/types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {
class Surface;
}

constexpr std::uint64_t GAIJI_STROKES_MAX = 16u << 20;
// The design size of a character: a bitmap of this many pixels shows it at full scale.
constexpr int GAIJI_DESIGN_SIZE = 208;

class CGaijiStrokes {
public:
    // False when the file is missing, not a regular file or over 16 MiB; nothing is indexed then.
    bool Open(const std::filesystem::path& path);
    // Indexes these bytes. An entry whose length runs past the end ends the index; the entries
    // before it stay. Of two entries of one code the first counts.
    void Parse(std::vector<std::uint8_t> bytes);

    int EntryCount() const { return int(m_entries.size()); }
    // The strokes of the code; none when the file has no entry for it.
    std::optional<std::span<const std::uint8_t>> Find(WORD code) const;

private:
    struct Entry {
        std::size_t offset;
        std::size_t length;
    };

    std::vector<std::uint8_t> m_bytes;
    std::unordered_map<WORD, Entry> m_entries;
};

// The lines of the strokes as polylines of points in design units from the origin (y up).
// Decoding ends at the end command or at the end of the bytes.
std::vector<std::vector<POINT>> GaijiStrokeLines(std::span<const std::uint8_t> strokes);

// Draws the strokes into a square bitmap of this side (pixel mapping) with a one-pixel blue pen:
// scaled by side / 208, from x = 2 on a baseline at side - 4.
void DrawGaijiStrokes(platform::Surface& surface, std::span<const std::uint8_t> strokes, int side);
