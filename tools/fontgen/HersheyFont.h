#pragma once
// Glyphs of the Hershey stroke fonts (.jhf): per record a 5-character number, the pair count
// in characters 6-8, then pairs of characters minus 'R'. The first pair is the glyph's left
// and right edge; " R" lifts the pen. A record may run onto the following lines.

#include "Geometry.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace fontgen {

// In the font's own units: y down, capitals from -12 to the base line at 9.
struct SourceGlyph {
    double left = 0;
    double right = 0;
    std::vector<Polyline> strokes;
};

// The records in file order; nothing when a record is malformed or cut short.
std::optional<std::vector<SourceGlyph>> ParseHersheyFont(std::string_view text);
std::optional<std::vector<SourceGlyph>> ReadHersheyFont(const std::filesystem::path& path);

} // namespace fontgen
