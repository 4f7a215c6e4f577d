/*
 * Puts a design's origin at the centre of its bounding box by replacing only its leading jumps.
 * Recenter sums those jumps into a start position, walks the remaining words to find the box, then
 * writes a new jump run from the centre to that start, followed by a copy of the remaining words.
 */
#include "model/stitch/EmbData.h"

#include "model/stitch/WordCursor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace {

// The leading jumps: any other command ends the leading part before it.
struct LeadingPolicy {
    static constexpr WordRole InRun(int code) { return IsJumpCode(code) ? WordRole::Jump : WordRole::Stop; }
};

// After the leading part every command but the end takes the word after it as a move.
struct KeptPolicy {
    static constexpr WordRole AtTop(int code) { return code == STITCH_CMD_END ? WordRole::End : WordRole::OpenRun; }
    static constexpr WordRole InRun(int code) { return code == STITCH_CMD_END ? WordRole::Stop : WordRole::Jump; }
};

struct Box {
    std::int64_t minX, minY, maxX, maxY;

    void Add(std::int64_t x, std::int64_t y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

bool FitsInt(std::int64_t v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

} // namespace

bool CEmbData::Recenter()
{
    if (m_status < EMB_STATUS_JUMP_START)
        return false;

    CWordCursor cursor(m_words);
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!cursor.AtEnd() && IsJump(cursor.Peek())) {
        cursor.Take();
        const tagWordRun lead = cursor.ReadRun<LeadingPolicy>();
        x = lead.dx;
        y = lead.dy;
    }
    const std::int64_t x0 = x;
    const std::int64_t y0 = y;
    const std::size_t kept = cursor.Position();

    // The box starts at the point the leading jumps reach, not at the origin, so the lead itself
    // does not widen it.
    Box box {x, y, x, y};
    while (!cursor.AtEnd()) {
        const WORD word = cursor.Take();
        if (!IsCommand(word)) {
            x += MoveX(word);
            y += MoveY(word);
            box.Add(x, y);
            continue;
        }
        if (KeptPolicy::AtTop(CommandCode(word)) == WordRole::End)
            break;
        const tagWordRun run = cursor.ReadRun<KeptPolicy>();
        x += run.dx;
        y += run.dy;
        if (run.end == RunEnd::Stitch)
            box.Add(x, y);
    }
    // Truncating divisions: an odd width puts the centre toward the left, an odd height
    // toward the top.
    const std::int64_t cx = box.minX + (box.maxX - box.minX) / 2;
    // For a range of 0 to 5 on both axes, cx is 0 + 2 = 2 and cy is 5 - 2 = 3.
    const std::int64_t cy = box.maxY + (box.minY - box.maxY) / 2;
    if (!FitsInt(cx) || !FitsInt(cy) || !FitsInt(x0 - cx) || !FitsInt(y0 - cy))
        return false;

    const std::span<const WORD> rest = std::span<const WORD>(m_words).subspan(kept);
    // With an empty span EncodeJump writes nothing and returns the length it needs: a move of
    // (200, 0) takes pieces of 127 and 73, so 5 words.
    const int jump = EncodeJump({}, int(x0 - cx), int(y0 - cy));
    WordBuffer words; // written whole below
    try {
        words.resize(std::size_t(jump) + rest.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    EncodeJump(words, int(x0 - cx), int(y0 - cy));
    std::copy(rest.begin(), rest.end(), words.begin() + jump);

    // Validate works on m_words, so the new words must be in place first; it also resets the
    // blocks' first words, which shift with the lead's length.
    std::swap(m_words, words);
    if (Validate()) {
        Offset(int(cx), int(cy));
        return true;
    }
    std::swap(m_words, words);
    Validate();
    return false;
}
