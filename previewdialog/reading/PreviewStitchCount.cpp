/*
 * Counts the stitches of a word stream in one pass, with one more for a trailing move.
 */
#include "reading/PreviewStitchCount.h"

#include "model/stitch/EmbData.h"

std::int64_t PreviewStitchCount(const CEmbData& data)
{
    const std::span<const WORD> words = data.Words();
    std::int64_t count = 0;
    // Bytes of the moves since the last stitch, each taken as 0..255.
    std::uint64_t ySum = 0;
    std::uint64_t xSum = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WORD word = words[i];
        if (!IsCommand(word)) {
            ++count;
            ySum = xSum = 0;
            continue;
        }
        if (CommandCode(word) == STITCH_CMD_END || i + 1 == words.size())
            break;
        const WORD move = words[++i];
        // Unsigned bytes cannot cancel out: moves of 0x01 and 0xFF add up to 256, so the trailing
        // move still counts.
        ySum += move >> 8;
        xSum += move & 0xFF;
    }
    return count + (ySum != 0 || xSum != 0 ? 1 : 0);
}
