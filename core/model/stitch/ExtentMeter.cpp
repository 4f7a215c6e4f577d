#include "model/stitch/ExtentMeter_p.h"

#include "model/stitch/Angle.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/TrigTables.h"
#include "system/Rounding.h"

namespace {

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

// A run's total move, applied at once. A run's total may exceed what a word moves, so the
// product is taken in 128 bits when it would not fit 64.
std::uint64_t RunStep(std::int64_t c0, std::int64_t c1, std::int64_t dx, std::int64_t dy, std::int64_t scale)
{
    // A run moves at most 128 per word of a 32-bit count, so r fits 64 bits.
    const std::int64_t r = c0 * dx + c1 * dy;
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(r, scale, &product))
        return std::uint64_t(product / 10);
    return std::uint64_t(std::int64_t(__int128(r) * scale / 10));
}

// u = sx dx, v = sy dy; rx = c u - n v, ry = c v + n u.
extent_kernel::tagTransform TransformOf(int angle, BOOL flipV, BOOL flipH, int scale)
{
    const int a = NormalizeAngle(angle);
    const std::int64_t sx = flipH ? -1 : 1;
    const std::int64_t sy = flipV ? -1 : 1;
    const std::int64_t c = g_CosTable[a];
    const std::int64_t n = g_NegSinTable[a];
    return {c * sx, -n * sy, n * sx, c * sy, scale};
}

} // namespace

CExtentMeter::CExtentMeter(const CEmbData& data, int angle, BOOL flipV, BOOL flipH, int scale)
    : m_transform(TransformOf(angle, flipV, flipH, data.IsCompData() ? 100 : scale))
{
}

void CExtentMeter::TakePlain(CWordCursor& cursor, std::int64_t& x, std::int64_t& y)
{
    const std::int64_t rawX = m_acc.rawX;
    const std::int64_t rawY = m_acc.rawY;
    cursor.Skip(extent_kernel::AccumulatePlain(cursor.Rest(), m_transform, m_acc));
    x += m_acc.rawX - rawX;
    y += m_acc.rawY - rawY;
}

void CExtentMeter::TakeRun(const tagWordRun& run, const CWordCursor& cursor)
{
    const extent_kernel::tagTransform& t = m_transform;
    m_acc.x += RunStep(t.xx, t.xy, run.dx, run.dy, t.scale);
    m_acc.y += RunStep(t.yx, t.yy, run.dx, run.dy, t.scale);
    // A run's end is a point when a stitch closes it, or when it is a split long stitch that a
    // colour change follows; never before the end command.
    if (run.end == RunEnd::Stitch
        || (run.end == RunEnd::Stop && CommandCode(cursor.Peek()) != STITCH_CMD_END && IsLongStitchMark(run.firstMove)))
        m_acc.Point();
}

void CExtentMeter::Walk(std::span<const WORD> words)
{
    std::int64_t x = 0, y = 0; // the raw position, not needed here
    CWordCursor cursor(words);
    while (!cursor.AtEnd()) {
        TakePlain(cursor, x, y);
        if (cursor.AtEnd())
            break;
        const WordRole role = ExtentsPolicy::AtTop(CommandCode(cursor.Take()));
        if (role == WordRole::End)
            break;
        if (role == WordRole::Skip)
            continue;
        TakeRun(cursor.ReadRun<ExtentsPolicy>(), cursor);
    }
}

RECT CExtentMeter::Extents() const
{
    return {ClampToInt(-ToCoordinate(m_acc.minX)), ClampToInt(ToCoordinate(m_acc.maxY)),
        ClampToInt(ToCoordinate(m_acc.maxX)), ClampToInt(-ToCoordinate(m_acc.minY))};
}
