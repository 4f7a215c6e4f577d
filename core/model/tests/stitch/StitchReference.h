/*
 * Works out, in simple loops, the status, rewritten words, blocks and extents that the stitch data
 * class is expected to produce. A test makes words with RandomWords, sizes the block list with
 * BlocksFor, runs Validate and, if the status is a success, passes the resulting words on to
 * Extents. The two walks treat an unknown code differently: Validate passes over it as a single
 * word, while Extents takes the next word as its move.
 */
#pragma once
// Plain transcriptions of validation and of the extent computation, word by word as the
// algorithms read, and random designs to compare the optimised routines with them.

#include "model/stitch/Angle.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/TrigTables.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace stitch_reference {

inline std::int64_t RoundAway(std::int64_t sum)
{
    // The division drops the remainder, and a sum that had one then goes one unit further from
    // zero: 200000 gives 2, 200001 gives 3 and -1 gives -1.
    const std::int64_t q = sum / 100000;
    if (sum % 100000 == 0)
        return q;
    return sum > 0 ? q + 1 : q - 1;
}

inline bool Is119(WORD move)
{
    return MoveX(move) == 119 || MoveX(move) == -119 || MoveY(move) == 119 || MoveY(move) == -119;
}

// The extents of validated words under a transform.
inline RECT Extents(const std::vector<WORD>& w, int angle, bool flipV, bool flipH, int scale)
{
    const int a = NormalizeAngle(angle);
    const std::int64_t c = g_CosTable[a], n = g_NegSinTable[a];
    const std::int64_t sx = flipH ? -1 : 1, sy = flipV ? -1 : 1;
    // The limits start at zero, so the origin is inside the box even when every point lies to one
    // side of it.
    std::int64_t x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto move = [&](std::int64_t dx, std::int64_t dy) {
        const std::int64_t u = sx * dx, v = sy * dy;
        // The division by 10 drops its remainder once per call, so a jump run has to come in as
        // one total and not in parts: at scale 1, two products of 15 give 1 + 1, but their sum of
        // 30 gives 3.
        x += (c * u - n * v) * scale / 10;
        y += (c * v + n * u) * scale / 10;
    };
    const auto point = [&] {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    std::size_t i = 0;
    while (i < w.size()) {
        if (!IsCommand(w[i])) {
            move(MoveX(w[i]), MoveY(w[i]));
            point();
            ++i;
            continue;
        }
        const int code = CommandCode(w[i++]);
        if (code == STITCH_CMD_END)
            break;
        if (code == STITCH_CMD_SEPARATOR)
            continue;
        if (i == w.size())
            break;
        // The word after the command is taken as its move without a check, so after an unknown
        // code even an end command is consumed here.
        const WORD first = w[i++];
        std::int64_t dx = MoveX(first), dy = MoveY(first);
        // STITCH means that a plain move closed the run and is already in the sum. STOP means that
        // a colour change or the end comes next and is still unread at i. EXHAUSTED means that the
        // words ran out.
        enum { EXHAUSTED, STITCH, STOP } end = EXHAUSTED;
        while (i < w.size()) {
            if (!IsCommand(w[i])) {
                dx += MoveX(w[i]);
                dy += MoveY(w[i]);
                ++i;
                end = STITCH;
                break;
            }
            const int inner = CommandCode(w[i]);
            if (inner == STITCH_CMD_COLOR || inner == STITCH_CMD_END) {
                end = STOP;
                break;
            }
            ++i;
            if (inner == STITCH_CMD_JUMP || inner == STITCH_CMD_JUMP2) {
                if (i == w.size())
                    break;
                dx += MoveX(w[i]);
                dy += MoveY(w[i]);
                ++i;
            }
        }
        // The position moves on whatever ended the run, but the place reached counts as a point
        // only after a closing stitch, or before a colour change if the first move has a
        // coordinate of 119 or -119. With STOP, i is still in range, so w[i] can be read.
        move(dx, dy);
        if (end == STITCH || (end == STOP && CommandCode(w[i]) != STITCH_CMD_END && Is119(first)))
            point();
    }
    // Each side is a distance outward from the origin and so not negative: an x range of -2 to 8
    // units gives left 2 and right 8.
    return {ClampToInt(-RoundAway(minX)), ClampToInt(RoundAway(maxY)), ClampToInt(RoundAway(maxX)),
        ClampToInt(-RoundAway(minY))};
}

struct tagBlock {
    int palette = 0, firstWord = 0, startX = 0, startY = 0;
    friend bool operator==(const tagBlock&, const tagBlock&) = default;
};

struct tagValidation {
    int status = 0;
    std::vector<WORD> words;
    std::vector<tagBlock> blocks;
};

// Validation of words against blocks whose palette indexes tell them apart.
inline tagValidation Validate(std::vector<WORD> w, std::vector<tagBlock> blocks)
{
    tagValidation r;
    // Empty input goes back untouched; even block 0 keeps its old first word and start.
    if (blocks.empty() || w.empty()) {
        r.status = CEmbData::EMB_STATUS_EMPTY;
        r.words = std::move(w);
        r.blocks = std::move(blocks);
        return r;
    }
    // Taken before the scan, which may turn a leading colour change into a jump. Such data still
    // reports VALID and not JUMP_START.
    const int success = IsJump(w[0]) ? CEmbData::EMB_STATUS_JUMP_START : CEmbData::EMB_STATUS_VALID;
    blocks[0].firstWord = blocks[0].startX = blocks[0].startY = 0;
    // b counts the blocks opened so far, count the blocks expected. Dropping an empty block lowers
    // both, so comparing them at the end command still tells whether colour changes and blocks
    // match.
    std::int64_t count = std::int64_t(blocks.size()), b = 1, x = 0, y = 0;
    int status = CEmbData::EMB_STATUS_NO_END;
    std::size_t i = 0;
    while (i < w.size()) {
        if (!IsCommand(w[i])) {
            x += MoveX(w[i]);
            y += MoveY(w[i]);
            ++i;
            continue;
        }
        const int code = CommandCode(w[i]);
        if (code == STITCH_CMD_END) {
            // A block mismatch takes precedence over words after the end when both apply.
            if (b != count)
                status = CEmbData::EMB_STATUS_LAYER_MISMATCH;
            else if (i + 1 != w.size())
                status = CEmbData::EMB_STATUS_DATA_AFTER_END;
            else
                status = success;
            break;
        }
        if (code != STITCH_CMD_COLOR && code != STITCH_CMD_JUMP && code != STITCH_CMD_JUMP2) {
            ++i;
            continue;
        }
        const std::size_t at = i++;
        const std::int64_t opened = b;
        if (code == STITCH_CMD_COLOR) {
            // The start is the position before the colour change's own move. A block past the
            // count is not stored, but b still counts it so that the mismatch shows at the end.
            if (b < count)
                blocks[std::size_t(b)] = {blocks[std::size_t(b)].palette, int(at), ClampToInt(x), ClampToInt(y)};
            ++b;
        }
        if (i == w.size())
            break;
        // Only the first move of a run is checked like this; the moves of later jumps in the run
        // are added unchecked below.
        if (IsCommand(w[i])) {
            status = CEmbData::EMB_STATUS_BAD_JUMP;
            break;
        }
        x += MoveX(w[i]);
        y += MoveY(w[i]);
        ++i;
        bool stopped = false;
        while (i < w.size()) {
            if (!IsCommand(w[i])) {
                x += MoveX(w[i]);
                y += MoveY(w[i]);
                ++i;
                break;
            }
            const int inner = CommandCode(w[i]);
            if (inner == STITCH_CMD_COLOR || inner == STITCH_CMD_END) {
                stopped = true;
                break;
            }
            ++i;
            if (inner == STITCH_CMD_JUMP || inner == STITCH_CMD_JUMP2) {
                if (i == w.size())
                    break;
                x += MoveX(w[i]);
                y += MoveY(w[i]);
                ++i;
            }
        }
        // A colour change whose run meets another one or the end has no stitch. It becomes a jump
        // in place, so later word indexes hold, and the next colour change reuses its block index.
        // For one past the array nothing is erased, yet both counters still drop: one block and
        // one empty colour change end with b = 1 and count = 0, a mismatch.
        if (code == STITCH_CMD_COLOR && stopped) {
            w[at] = MakeCommand(STITCH_CMD_JUMP);
            if (std::size_t(opened) < blocks.size())
                blocks.erase(blocks.begin() + opened);
            --b;
            --count;
        }
    }
    r.status = status;
    r.words = std::move(w);
    r.blocks = std::move(blocks);
    return r;
}

// A random design: stretches of stitches from a few words to thousands, jump runs of both kinds
// (some opened by a split long stitch's 119, some left open before a colour change or the end),
// colour changes (some of them empty), separators and unknown codes, ending with the end command.
// A damaged one has a few words overwritten with commands, or loses its end.
inline std::vector<WORD> RandomWords(std::mt19937& rng, std::size_t size, bool damaged)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> mx(-127, 127), my(-128, 127);
    const auto move = [&] {
        switch (percent(rng) % 8) {
        case 0:
            return MakeMove(percent(rng) % 2 ? 127 : -127, percent(rng) % 2 ? 127 : -128);
        case 1:
            return MakeMove(percent(rng) % 5 - 2, percent(rng) % 5 - 2);
        default:
            return MakeMove(mx(rng), my(rng));
        }
    };
    const auto command = [](int code) { return MakeCommand(code); };
    std::vector<WORD> w;
    while (w.size() < size) {
        const int kind = percent(rng);
        if (kind < 45) {
            const int p = percent(rng);
            // Lengths are 0 to 19, 20 to 419 or 400 to 3399 words. The size is tested only between
            // pieces, so a design can end well past it.
            const std::size_t length = p < 40 ? std::size_t(p % 20)
                : p < 90                      ? 20 + std::size_t(rng() % 400)
                                              : 400 + rng() % 3000;
            // Some stretches hold one move over and over, the largest sums a lane can reach.
            const bool same = percent(rng) < 10;
            const WORD repeated = move();
            for (std::size_t k = 0; k < length; ++k)
                w.push_back(same ? repeated : move());
        } else if (kind < 75) {
            w.push_back(command(percent(rng) % 2 ? STITCH_CMD_JUMP : STITCH_CMD_JUMP2));
            // The remainder keeps y within -118 to 118, so in the chosen 119 moves only x has that
            // value.
            w.push_back(percent(rng) < 20 ? MakeMove(percent(rng) % 2 ? 119 : -119, my(rng) % 119) : move());
            for (int more = percent(rng) % 4; more > 0; --more) {
                if (percent(rng) < 15)
                    w.push_back(command(percent(rng) % 2 ? STITCH_CMD_SEPARATOR : 0x20 + percent(rng)));
                w.push_back(command(percent(rng) % 2 ? STITCH_CMD_JUMP : STITCH_CMD_JUMP2));
                w.push_back(move());
            }
            if (percent(rng) < 70)
                w.push_back(move());
        } else if (kind < 92) {
            w.push_back(command(STITCH_CMD_COLOR));
            w.push_back(move());
        } else if (kind < 96) {
            w.push_back(command(STITCH_CMD_SEPARATOR));
        } else {
            w.push_back(command(0x20 + percent(rng)));
            w.push_back(move());
        }
    }
    w.push_back(STITCH_WORD_END);
    if (damaged) {
        const int harm = percent(rng) % 3;
        if (harm == 0)
            w.pop_back();
        else if (harm == 1)
            w.push_back(move());
        // One to three words are overwritten, whichever harm came before. The emptiness test
        // matters when a design of the end command alone has just lost it.
        for (int k = percent(rng) % 3; k >= 0 && !w.empty(); --k)
            w[rng() % w.size()] = command(percent(rng) % 2 ? STITCH_CMD_JUMP : STITCH_CMD_COLOR);
    }
    return w;
}

// One block per colour change and one more: the count that validation finds.
inline int BlocksFor(const std::vector<WORD>& w)
{
    int blocks = 1;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!IsCommand(w[i]))
            continue;
        const int code = CommandCode(w[i]);
        if (code == STITCH_CMD_END)
            break;
        if (code == STITCH_CMD_COLOR)
            ++blocks;
        if (code == STITCH_CMD_COLOR || code == STITCH_CMD_JUMP || code == STITCH_CMD_JUMP2) {
            ++i; // the move word
            // i stands on a move word here, and each step of two passes a further jump and lands
            // on its move. A move that looks like a colour change in a damaged design is therefore
            // not counted as a block.
            while (i + 1 < w.size() && IsCommand(w[i + 1]) && IsJumpCode(CommandCode(w[i + 1])))
                i += 2;
        }
    }
    return blocks;
}

} // namespace stitch_reference
