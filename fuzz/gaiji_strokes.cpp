// Feeds arbitrary bytes to the extra characters' stroke file reader, and its entries to the
// stroke decoder and drawing.

#include "model/lettering/GaijiStrokes.h"
#include "testing/RecordingSurface.h"

#include <cstddef>
#include <cstdint>

namespace {

void Draw(std::span<const std::uint8_t> strokes)
{
    std::size_t points = 0;
    for (const std::vector<POINT>& line : GaijiStrokeLines(strokes))
        points += line.size();
    // Each pair adds a point, and a line starts at most once per pair.
    if (points > strokes.size())
        __builtin_trap();
    testing_support::CountingSurface surface(84, 84, {96, 96});
    DrawGaijiStrokes(surface, strokes, 84);
    if (surface.points() != points)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CGaijiStrokes file;
    file.Parse(std::vector<std::uint8_t>(data, data + size));
    if (std::size_t(file.EntryCount()) > size / 4)
        __builtin_trap();
    // The codes of the first entries' places, and the bytes as strokes of their own.
    for (std::size_t i = 0; i + 1 < size && i < 64; ++i) {
        if (const auto strokes = file.Find(WORD(data[i] << 8 | data[i + 1]))) {
            if (strokes->size() > size)
                __builtin_trap();
            Draw(*strokes);
        }
    }
    Draw({data, size});
    return 0;
}
