#include "model/stitch/EmbData.h"

#include "model/stitch/Angle.h"
#include "model/stitch/ExtentKernel_p.h"
#include "model/stitch/Rounding.h"
#include "model/stitch/TrigTables.h"
#include "model/stitch/WordCursor.h"

#include <cstdint>

namespace {

struct ExtentsPolicy {
    static constexpr WordRole AtTop(int code)
    {
        if (code == STITCH_CMD_SEPARATOR)
            return WordRole::Skip;
        return code == STITCH_CMD_END ? WordRole::End : WordRole::OpenRun;
    }
    static constexpr WordRole InRun(int code)
    {
        if (IsJumpCode(code))
            return WordRole::Jump;
        return code == STITCH_CMD_COLOR || code == STITCH_CMD_END ? WordRole::Stop : WordRole::Skip;
    }
};

// Accumulated coordinates carry a factor of 100000 (the table's 10000 and the per-cent scale
// over 10); a point's coordinate is the quotient rounded away from zero. That rounding is
// monotonic, so the smallest and largest sums give the smallest and largest coordinates.
constexpr std::int64_t POINT_UNIT = 100000;

std::int64_t ToCoordinate(std::int64_t sum)
{
    const std::int64_t q = sum / POINT_UNIT;
    if (sum % POINT_UNIT == 0)
        return q;
    return sum > 0 ? q + 1 : q - 1;
}

// A run's total move, applied at once; 128-bit products keep every run total defined.
std::uint64_t RunStep(std::int64_t c0, std::int64_t c1, std::int64_t dx, std::int64_t dy, std::int64_t scale)
{
    return std::uint64_t(std::int64_t((__int128(c0) * dx + __int128(c1) * dy) * scale / 10));
}

} // namespace

RECT CEmbData::CalcExtents(int angle, BOOL flipV, BOOL flipH, int scale) const
{
    if (m_status < EMB_STATUS_JUMP_START || m_words.empty())
        return {};
    const int a = NormalizeAngle(angle);
    const std::int64_t sx = flipH ? -1 : 1;
    const std::int64_t sy = flipV ? -1 : 1;
    const std::int64_t c = g_CosTable[a];
    const std::int64_t n = g_NegSinTable[a];
    // u = sx dx, v = sy dy; rx = c u - n v, ry = c v + n u.
    const extent_kernel::tagTransform t {c * sx, -n * sy, n * sx, c * sy, IsCompData() ? 100 : scale};

    extent_kernel::tagAccumulator acc;
    CWordCursor cursor(m_words);
    while (!cursor.AtEnd()) {
        cursor.Skip(extent_kernel::AccumulatePlain(cursor.Rest(), t, acc));
        if (cursor.AtEnd())
            break;
        const WordRole role = ExtentsPolicy::AtTop(CommandCode(cursor.Take()));
        if (role == WordRole::End)
            break;
        if (role == WordRole::Skip)
            continue;
        const tagWordRun run = cursor.ReadRun<ExtentsPolicy>();
        acc.x += RunStep(t.xx, t.xy, run.dx, run.dy, t.scale);
        acc.y += RunStep(t.yx, t.yy, run.dx, run.dy, t.scale);
        // A run's end is a point when a stitch closes it, or when it is a split long stitch
        // that a colour change follows; never before the end command.
        if (run.end == RunEnd::Stitch
            || (run.end == RunEnd::Stop && CommandCode(cursor.Peek()) != STITCH_CMD_END
                && IsLongStitchMark(run.firstMove)))
            acc.Point();
    }
    return {ClampToInt(-ToCoordinate(acc.minX)), ClampToInt(ToCoordinate(acc.maxY)), ClampToInt(ToCoordinate(acc.maxX)),
        ClampToInt(-ToCoordinate(acc.minY))};
}
RECT CEmbData::CalcRect(int angle, BOOL flipV, BOOL flipH, int scale) const
{
    return PlaceExtents(CalcExtents(angle, flipV, flipH, scale));
}

void CEmbData::UpdateExtents()
{
    if (!m_extentsDirty)
        return;
    m_extentsDirty = false;
    m_extents = CalcExtents(m_angle, m_flipV, m_flipH, m_scale);
}
