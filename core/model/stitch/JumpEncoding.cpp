#include "model/stitch/EmbData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The step of one axis: whole pieces of 127, else an even share of the n pieces (at least 1
// when the share would round to nothing).
std::int64_t StepFor(std::int64_t magnitude, std::int64_t n)
{
    if (magnitude >= STITCH_MAX_MOVE)
        return STITCH_MAX_MOVE;
    const std::int64_t step = magnitude / n;
    return step == 0 && magnitude % n != 0 ? 1 : step;
}

// Jump encoding visits the same pieces twice: once to count them, once to write them.
template <class Emit>
void ForEachPiece(std::int64_t ax, std::int64_t ay, Emit emit)
{
    const std::int64_t n = std::max<std::int64_t>(1, (std::max(ax, ay) + STITCH_MAX_MOVE - 1) / STITCH_MAX_MOVE);
    const std::int64_t stepX = StepFor(ax, n);
    const std::int64_t stepY = StepFor(ay, n);
    // The first move never carries the long-stitch mark.
    const std::int64_t firstX = stepX == STITCH_LONG_MARK ? STITCH_LONG_MARK - 1 : stepX;
    const std::int64_t firstY = stepY == STITCH_LONG_MARK ? STITCH_LONG_MARK - 1 : stepY;
    emit(firstX, firstY);
    std::int64_t restX = ax - firstX;
    std::int64_t restY = ay - firstY;
    while (restX != 0 || restY != 0) {
        const std::int64_t px = std::min(restX, stepX);
        const std::int64_t py = std::min(restY, stepY);
        emit(px, py);
        restX -= px;
        restY -= py;
    }
}

} // namespace

int CEmbData::EncodeJump(std::span<WORD> out, int dx, int dy)
{
    if (dx == 0 && dy == 0) {
        if (out.size() >= 3) {
            out[0] = MakeCommand(STITCH_CMD_JUMP);
            out[1] = 0;
            out[2] = 0;
        }
        return 3;
    }
    const std::int64_t ax = std::llabs(dx);
    const std::int64_t ay = std::llabs(dy);
    std::int64_t pieces = 0;
    ForEachPiece(ax, ay, [&](std::int64_t, std::int64_t) { ++pieces; });
    const std::int64_t count = 2 * pieces + 1;
    if (std::int64_t(out.size()) < count)
        return int(count);

    const int signX = dx < 0 ? -1 : 1;
    const int signY = dy < 0 ? -1 : 1;
    std::size_t at = 0;
    ForEachPiece(ax, ay, [&](std::int64_t px, std::int64_t py) {
        out[at++] = MakeCommand(STITCH_CMD_JUMP);
        out[at++] = MakeMove(signX * int(px), signY * int(py));
    });
    out[at] = 0;
    return int(count);
}
