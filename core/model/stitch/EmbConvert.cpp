#include "model/stitch/EmbConvert.h"

#include "model/stitch/Angle.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "model/stitch/WordCursor.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

constexpr WORD JUMP = MakeCommand(STITCH_CMD_JUMP);
constexpr WORD COLOR_CHANGE = MakeCommand(STITCH_CMD_COLOR);

// A jump run starts from at most this many pieces, and its count stops growing here while
// pieces of at most 127 still carry the move.
constexpr std::int64_t RUN_PIECE_STOP = 250;

// a >= 0, b > 0.
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// Pieces one axis of a jump-encoded move takes with n pieces planned.
std::int64_t AxisPieces(std::int64_t magnitude, std::int64_t n)
{
    if (magnitude == 0)
        return 0;
    const std::int64_t step =
        magnitude >= STITCH_MAX_MOVE ? STITCH_MAX_MOVE : std::max<std::int64_t>(1, magnitude / n);
    // The first piece never carries the long-stitch mark.
    const std::int64_t first = step == STITCH_LONG_MARK ? STITCH_LONG_MARK - 1 : step;
    return 1 + CeilDiv(magnitude - first, step);
}

// The pieces of a jump-encoded move: what a node's leading jump run starts from.
std::int64_t JumpPieceCount(std::int64_t ax, std::int64_t ay)
{
    if (ax == 0 && ay == 0)
        return 1;
    std::int64_t n = CeilDiv(std::max(ax, ay), STITCH_MAX_MOVE);
    if (n == 1 && (ax == STITCH_LONG_MARK || ay == STITCH_LONG_MARK))
        n = 2;
    return std::max(AxisPieces(ax, n), AxisPieces(ay, n));
}

// Whether n pieces carry a move of m: each below 127, or exactly 127 each.
constexpr bool PiecesFit(std::int64_t m, std::int64_t n)
{
    return m <= (STITCH_MAX_MOVE - 1) * n || m == STITCH_MAX_MOVE * n;
}

// The first count from n on whose pieces carry m.
std::int64_t FirstFit(std::int64_t m, std::int64_t n)
{
    if (PiecesFit(m, n))
        return n;
    const std::int64_t exact = m / STITCH_MAX_MOVE;
    if (m % STITCH_MAX_MOVE == 0 && exact >= n)
        return exact;
    return CeilDiv(m, STITCH_MAX_MOVE - 1);
}

// The pieces of a jump run of p jumps over a move of m.
std::int64_t RunPieces(std::int64_t m, std::int64_t p, bool stitchFollows)
{
    const std::int64_t start = std::clamp<std::int64_t>(p, 1, RUN_PIECE_STOP) + (stitchFollows ? 1 : 0);
    std::int64_t n = start >= RUN_PIECE_STOP ? start : std::min(FirstFit(m, start), RUN_PIECE_STOP);
    // Past the stop, pieces above 127 would not fit a stitch word: only then does it grow on.
    if (m > STITCH_MAX_MOVE * n)
        n = FirstFit(m, n);
    return n;
}

struct tagTransform {
    double cosine;
    double sine;
    std::int64_t scaleX; // per cent, negative for flipH
    std::int64_t scaleY; // per cent, negative for flipV

    // Turns a move clockwise by the node's angle (the pen is exact, not rounded). The products
    // are exact in doubles for any real design and cannot overflow for a forged one.
    void Advance(double& x, double& y, std::int64_t dx, std::int64_t dy) const
    {
        const double u = double(dx) * double(scaleX) / 100.0;
        const double v = double(dy) * double(scaleY) / 100.0;
        x += u * cosine - v * sine;
        y += u * sine + v * cosine;
    }
};

tagTransform TransformOf(const CEmbData& data)
{
    const double theta = -DegreesToRadians(NormalizeAngle(data.GetAngle()));
    // Lettering words are generated at the lettering's scale already.
    const std::int64_t scale = data.IsCompData() ? 100 : data.GetScale();
    return {std::cos(theta), std::sin(theta), data.IsFlipH() ? -scale : scale,
        data.IsFlipV() ? -scale : scale};
}

std::int64_t SignOf(std::int64_t v) { return v < 0 ? -1 : 1; }

WORD Move(std::int64_t dx, std::int64_t dy) { return MakeMove(int(dx), int(dy)); }

} // namespace

bool CEmbConvert::Convert(CEmbData& target, std::span<const CEmbNode* const> nodes)
{
    m_blocks.clear();
    m_words.clear();
    m_lastX = 0;
    m_lastY = 0;
    m_failed = false;

    // The nodes are read in full before the target is touched, so the target may be one of them.
    try {
        std::int64_t estimate = 1;
        for (const CEmbNode* node : nodes) {
            if (node != nullptr)
                estimate += std::max(0, node->GetStitchCount()) + 16;
        }
        m_words.reserve(std::size_t(std::min(estimate, CONVERT_WORD_LIMIT)));
        for (const CEmbNode* node : nodes) {
            if (node != nullptr)
                ConvertNode(*node);
        }
        if (Room(1))
            Put(STITCH_WORD_END);
    } catch (const std::bad_alloc&) {
        m_failed = true;
    }
    const CEmbData* last = nodes.empty() || nodes.back() == nullptr ? nullptr : nodes.back()->AsData();
    const std::int32_t mark = last != nullptr ? last->GetDesignMark() : 0;

    target.Clear();
    target.ResetPlacement();
    target.SetDesignMark(mark);
    if (m_failed || m_blocks.empty())
        return false;
    if (!target.AllocLayers(int(m_blocks.size())) || !target.AllocStitches(int(m_words.size()))) {
        target.Clear();
        target.SetDesignMark(mark);
        return false;
    }
    std::copy(m_blocks.begin(), m_blocks.end(), target.Layers().begin());
    std::copy(m_words.begin(), m_words.end(), target.Words().begin());
    return target.Validate();
}

void CEmbConvert::ConvertNode(const CEmbNode& node)
{
    // A group's own transform is already in its children's placement.
    if (const CEmbGroup* group = node.AsGroup()) {
        for (const auto& child : group->Children()) {
            if (child != nullptr)
                ConvertNode(*child);
        }
        return;
    }
    if (const CEmbData* data = node.AsData())
        ConvertData(*data);
}

void CEmbConvert::ConvertData(const CEmbData& data)
{
    const std::span<const CLayerInfo> blocks = data.Layers();
    if (m_failed || !data.IsUsable() || blocks.empty())
        return;
    if (!m_blocks.empty()) {
        if (!Room(2))
            return;
        Put(COLOR_CHANGE);
        Put(0);
    }
    AppendBlock(blocks[0]);
    std::size_t nextBlock = 1;

    const tagTransform transform = TransformOf(data);
    const POINT centre = data.GetCenter();
    double x = centre.x;
    double y = centre.y;
    // The way from the previous node joins this node's leading jump run.
    std::int64_t pieces = JumpPieceCount(std::llabs(centre.x - m_lastX), std::llabs(centre.y - m_lastY));

    CWordCursor cursor(data.Words());
    while (!cursor.AtEnd() && !m_failed) {
        const WORD word = cursor.Take();
        if (!IsCommand(word)) {
            transform.Advance(x, y, MoveX(word), MoveY(word));
            EmitStitch(RoundToInt(x), RoundToInt(y));
            pieces = 0;
            continue;
        }
        const int code = CommandCode(word);
        const WordRole role = StitchRunPolicy::AtTop(code);
        if (role == WordRole::End)
            return;
        if (role == WordRole::Skip)
            continue;

        const bool jump = IsJumpCode(code);
        if (!jump) {
            // Validated data has a block for every colour change; without one the target
            // fails its validation.
            if (nextBlock < blocks.size())
                AppendBlock(blocks[nextBlock]);
            ++nextBlock;
            if (!Room(2))
                return;
            Put(COLOR_CHANGE);
            Put(0);
        }
        const tagWordRun run = cursor.ReadRun<StitchRunPolicy>();
        // Every jump is a piece; a colour change's own move is not.
        pieces += jump ? std::max(run.moves, 1) : std::max(run.moves - 1, 0);
        const bool atEnd = run.end == RunEnd::Exhausted
            || (run.end == RunEnd::Stop && CommandCode(cursor.Peek()) == STITCH_CMD_END);
        const bool longStitch = jump && run.moves > 0 && !atEnd && IsLongStitchMark(run.firstMove);

        transform.Advance(x, y, run.dx, run.dy);
        if (pieces == 0 || longStitch)
            EmitStitch(RoundToInt(x), RoundToInt(y));
        else
            EmitJumpRun(RoundToInt(x), RoundToInt(y), pieces, run.end == RunEnd::Stitch);
        pieces = 0;
    }
}

void CEmbConvert::AppendBlock(const CLayerInfo& block) { m_blocks.push_back(block); }

// A first jump that carries the long-stitch mark, further jumps, and the stitch that sews the
// rest.
void CEmbConvert::EmitLongStitch(std::int64_t dx, std::int64_t dy)
{
    const std::int64_t ax = std::llabs(dx);
    const std::int64_t ay = std::llabs(dy);
    const std::int64_t m = std::max(ax, ay) - STITCH_LONG_MARK;
    const std::int64_t n = m / STITCH_MAX_MOVE + (m % STITCH_MAX_MOVE == 0 ? 1 : 2);
    if (!Room(2 * n + 1))
        return;
    const std::int64_t sx = SignOf(dx);
    const std::int64_t sy = SignOf(dy);
    const std::int64_t firstX = ax > ay ? STITCH_LONG_MARK : CeilDiv(ax, n);
    const std::int64_t firstY = ax > ay ? CeilDiv(ay, n) : STITCH_LONG_MARK;
    Put(JUMP);
    Put(Move(sx * firstX, sy * firstY));
    std::int64_t rx = ax - firstX;
    std::int64_t ry = ay - firstY;
    const std::int64_t stepX = CeilDiv(rx, n - 1);
    const std::int64_t stepY = CeilDiv(ry, n - 1);
    while (rx > STITCH_MAX_MOVE || ry > STITCH_MAX_MOVE) {
        const std::int64_t px = std::min(rx, stepX);
        const std::int64_t py = std::min(ry, stepY);
        Put(JUMP);
        Put(Move(sx * px, sy * py));
        rx -= px;
        ry -= py;
    }
    Put(Move(sx * rx, sy * ry));
}

void CEmbConvert::EmitJumpRun(std::int32_t x, std::int32_t y, std::int64_t pieces, bool stitchFollows)
{
    const std::int64_t dx = x - m_lastX;
    const std::int64_t dy = y - m_lastY;
    m_lastX = x;
    m_lastY = y;
    const std::int64_t ax = std::llabs(dx);
    const std::int64_t ay = std::llabs(dy);
    const std::int64_t sx = SignOf(dx);
    const std::int64_t sy = SignOf(dy);
    std::int64_t n = RunPieces(std::max(ax, ay), pieces, stitchFollows);
    if (!stitchFollows && n == 1) {
        // A single jump must not look like a split long stitch.
        if (ax != STITCH_LONG_MARK && ay != STITCH_LONG_MARK) {
            if (Room(2)) {
                Put(JUMP);
                Put(Move(dx, dy));
            }
            return;
        }
        n = 2;
    }
    if (!Room(2 * n))
        return;

    std::int64_t px = ax / n;
    std::int64_t py = ay / n;
    if (px == STITCH_LONG_MARK)
        px = STITCH_LONG_MARK - 1;
    if (py == STITCH_LONG_MARK)
        py = STITCH_LONG_MARK - 1;
    Put(JUMP);
    Put(Move(sx * px, sy * py));
    std::int64_t rx = ax - px;
    std::int64_t ry = ay - py;
    for (std::int64_t k = n - 1; k > 1; --k) {
        px = rx / k;
        py = ry / k;
        Put(JUMP);
        Put(Move(sx * px, sy * py));
        rx -= px;
        ry -= py;
    }
    // The last piece is the stitch that closed the run, or one more jump.
    if (!stitchFollows)
        Put(JUMP);
    Put(Move(sx * rx, sy * ry));
}
