/*
 * Replays stitch words as a list of moves with running positions, and filters such a list by kind.
 */
#include "testing/StitchPoints.h"

namespace testing_support {

std::vector<StitchPoint> decodeStitches(std::span<const std::uint16_t> words)
{
    std::vector<StitchPoint> out;
    int x = 0;
    int y = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint16_t word = words[i];
        StitchPoint entry;
        // The low byte is dx and the high byte dy, both signed: 0xFE03 moves by (3, -2). A low
        // byte of 0x80 marks a command instead, with its code in the high byte.
        if ((word & 0xFF) != 0x80) {
            entry.dx = std::int8_t(word & 0xFF);
            entry.dy = std::int8_t(word >> 8);
        } else {
            switch (word >> 8) {
            case 1:
                entry.kind = StitchKind::Color;
                break;
            case 2:
            case 4:
                entry.kind = StitchKind::Jump;
                break;
            case 3:
                entry.kind = StitchKind::Separator;
                break;
            case 0x10:
                entry.kind = StitchKind::End;
                break;
            default:
                entry.kind = StitchKind::Other;
                break;
            }
            // The kind is tested before ++i, so end and unknown codes do not swallow the next
            // word. For 0x0280, 0x0005 this yields one jump with dx 5.
            if (entry.kind != StitchKind::End && entry.kind != StitchKind::Other && ++i < words.size()) {
                entry.dx = std::int8_t(words[i] & 0xFF);
                entry.dy = std::int8_t(words[i] >> 8);
            }
        }
        // Moves of jumps, colour changes and separators count towards the position as well.
        x += entry.dx;
        y += entry.dy;
        entry.x = x;
        entry.y = y;
        out.push_back(entry);
        if (entry.kind == StitchKind::End)
            break;
    }
    return out;
}

std::vector<StitchPoint> entriesOf(const std::vector<StitchPoint>& entries, StitchKind kind)
{
    std::vector<StitchPoint> out;
    for (const StitchPoint& entry : entries) {
        if (entry.kind == kind)
            out.push_back(entry);
    }
    return out;
}

} // namespace testing_support
