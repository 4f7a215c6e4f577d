#pragma once
// Decodes stitch words into needle positions, for assertions on what a routine sewed.

#include <cstdint>
#include <span>
#include <vector>

namespace testing_support {

enum class StitchKind { Stitch, Jump, Color, Separator, End, Other };

struct StitchPoint {
    StitchKind kind = StitchKind::Stitch;
    int dx = 0; // the move (0 for a command without a move word)
    int dy = 0;
    int x = 0; // the needle position after the move, from (0, 0)
    int y = 0;
    friend bool operator==(const StitchPoint&, const StitchPoint&) = default;
};

// One entry per stitch and per command. Colour changes and jumps take their move word, and so
// does a separator, as the lettering engine writes it (followed by a zero word); the end and
// unknown codes stand alone. Decoding stops after the end command; a move word missing at the
// end of the words counts as a zero move.
std::vector<StitchPoint> decodeStitches(std::span<const std::uint16_t> words);

// The entries of one kind.
std::vector<StitchPoint> entriesOf(const std::vector<StitchPoint>& entries, StitchKind kind);

} // namespace testing_support
