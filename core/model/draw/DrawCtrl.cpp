#include "model/draw/DrawCtrl.h"

#include "model/draw/BlendColor.h"
#include "model/stitch/Angle.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "model/stitch/LayerInfo.h"
#include "model/stitch/WordCursor.h"
#include "system/Rounding.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// A block of a custom thread of this maker shows a tick per stitch instead of the stitch.
constexpr BYTE TICK_MAKER_ID = 254;

struct tagTick {
    int threadNumber;
    POINT offset; // design units, not rotated
};
constexpr tagTick TICKS[] = {{1, {4, 0}}, {3, {0, -4}}, {4, {4, -4}}};
constexpr POINT TICK_OTHER = {-4, -4};

POINT TickOffset(int threadNumber)
{
    for (const tagTick& tick : TICKS) {
        if (tick.threadNumber == threadNumber)
            return tick.offset;
    }
    return TICK_OTHER;
}

// Almost white threads (red 255, green and blue at least these) are drawn in one light tone.
constexpr int NEAR_WHITE_GREEN = 252;
constexpr int NEAR_WHITE_BLUE = 241;
constexpr COLORREF NEAR_WHITE_TONE = RGB(255, 251, 240);

// How a move word becomes a displacement: mirrored and scaled, then turned.
struct tagPlacement {
    double xSign = 1;
    double ySign = 1;
    double scale = 100;
    double cosTheta = 1;
    double sinTheta = 0;
};

tagPlacement NodePlacement(const CEmbData& data)
{
    const double theta = -DegreesToRadians(data.GetAngle());
    tagPlacement p;
    p.xSign = data.IsFlipH() ? -1 : 1;
    p.ySign = data.IsFlipV() ? -1 : 1;
    // Lettering holds stitches already generated at its size.
    p.scale = data.IsCompData() ? 100 : data.GetScale();
    p.cosTheta = std::cos(theta);
    p.sinTheta = std::sin(theta);
    return p;
}

} // namespace

// Walks the words of one design and draws them: runs of stitches as one polyline each.
class CDrawCtrl::CPainter {
public:
    CPainter(CDrawCtrl& ctrl, platform::Surface& dc, int zoom, const tagPlacement& placement, double x,
        double y)
        : m_ctrl(ctrl)
        , m_dc(dc)
        , m_points(ctrl.m_points)
        , m_zoom(zoom)
        , m_placement(placement)
        , m_x(x)
        , m_y(y)
        , m_current(ToSurface(x, y))
        , m_savedPen(dc.pen())
    {
        m_points.clear();
        for (int move = -128; move < 128; ++move) {
            m_u[move + 128] = MirroredAndScaled(move, m_placement.xSign);
            m_v[move + 128] = MirroredAndScaled(move, m_placement.ySign);
        }
    }

    ~CPainter() { m_dc.setPen(m_savedPen); }

    // Draws from the cursor to the end command; with singleBlock a colour change ends it too.
    // Colour changes take the next of the blocks in order; firstOpened says whether the first
    // block was opened by a colour change.
    void Walk(CWordCursor& cursor, std::span<const CLayerInfo> blocks, bool singleBlock, bool firstOpened)
    {
        std::size_t block = 0;
        SetUpPens(blocks[block], firstOpened);
        while (!cursor.AtEnd()) {
            const WORD word = cursor.Take();
            if (!IsCommand(word)) {
                Stitch(word);
                continue;
            }
            const int code = CommandCode(word);
            const WordRole role = StitchRunPolicy::AtTop(code);
            if (role == WordRole::End)
                break;
            if (role == WordRole::Skip)
                continue;
            if (code == STITCH_CMD_COLOR) {
                if (singleBlock)
                    break;
                // Validation leaves one block per colour change; words changed since keep
                // the last block rather than read past the blocks.
                if (block + 1 < blocks.size())
                    SetUpPens(blocks[++block], true);
            }
            const tagWordRun run = cursor.ReadRun<StitchRunPolicy>();
            if (run.moves == 0)
                break;
            // A jump whose first move is 119 long is a split long stitch, drawn as a line;
            // never when the run ends the data.
            const bool line = code != STITCH_CMD_COLOR && IsLongStitchMark(run.firstMove)
                && !(run.end == RunEnd::Stop && CommandCode(cursor.Peek()) == STITCH_CMD_END);
            Jump(run, line);
        }
        Flush();
    }

private:
    POINT ToSurface(double x, double y) const
    {
        return {RoundToInt(m_zoom * x / 100.0), RoundToInt(m_zoom * y / 100.0)};
    }

    double MirroredAndScaled(std::int64_t move, double sign) const
    {
        return double(move) * sign * m_placement.scale / 100.0;
    }

    void Turn(double u, double v)
    {
        m_x += u * m_placement.cosTheta - v * m_placement.sinTheta;
        m_y += u * m_placement.sinTheta + v * m_placement.cosTheta;
    }

    void Displace(std::int64_t dx, std::int64_t dy)
    {
        Turn(MirroredAndScaled(dx, m_placement.xSign), MirroredAndScaled(dy, m_placement.ySign));
    }

    void Displace(WORD move) { Turn(m_u[MoveX(move) + 128], m_v[MoveY(move) + 128]); }

    void SetUpPens(const CLayerInfo& layer, bool openedByColorChange)
    {
        Flush();
        const COLORREF color = m_ctrl.BlockColor(layer, openedByColorChange);
        m_stitchPen = {platform::PenStyle::Solid, m_ctrl.m_penWidth, color};
        m_jumpPen = {platform::PenStyle::Dot, m_ctrl.m_penWidth, color};
        m_dc.setPen(m_stitchPen);
        m_ticks = layer.GetMakerId() == TICK_MAKER_ID;
        if (m_ticks)
            m_tickOffset = TickOffset(layer.GetThreadNumber());
    }

    void Stitch(WORD word)
    {
        if (!m_ticks) {
            Displace(word);
            LineTo(ToSurface(m_x, m_y));
            return;
        }
        Flush();
        const POINT tick[2] = {m_current, ToSurface(m_x + m_tickOffset.x, m_y + m_tickOffset.y)};
        m_dc.drawPolyline(tick);
        Displace(word);
        m_current = ToSurface(m_x, m_y);
    }

    void Jump(const tagWordRun& run, bool line)
    {
        Displace(run.dx, run.dy);
        const POINT to = ToSurface(m_x, m_y);
        if (line) {
            LineTo(to);
            return;
        }
        Flush();
        if (m_ctrl.m_showJumps) {
            const POINT jump[2] = {m_current, to};
            m_dc.setPen(m_jumpPen);
            m_dc.drawPolyline(jump);
            m_dc.setPen(m_stitchPen);
        }
        m_current = to;
    }

    void LineTo(POINT to)
    {
        if (m_points.empty())
            m_points.push_back(m_current);
        m_points.push_back(to);
        m_current = to;
    }

    void Flush()
    {
        if (m_points.size() >= 2)
            m_dc.drawPolyline(m_points);
        m_points.clear();
    }

    const CDrawCtrl& m_ctrl;
    platform::Surface& m_dc;
    std::vector<POINT>& m_points;
    const double m_zoom;
    const tagPlacement m_placement;
    double m_x; // needle position, design units
    double m_y;
    POINT m_current; // the pen's position on the surface
    const platform::Pen m_savedPen;
    platform::Pen m_stitchPen;
    platform::Pen m_jumpPen;
    bool m_ticks = false;
    POINT m_tickOffset;
    // The mirrored and scaled move of each byte value, per axis, as the word walk needs it.
    double m_u[256];
    double m_v[256];
};

COLORREF CDrawCtrl::BlockColor(const CLayerInfo& layer, bool openedByColorChange) const
{
    if (m_blackTickMakerBlocks && openedByColorChange && layer.GetMakerId() == TICK_MAKER_ID)
        return RGB(0, 0, 0);
    COLORREF color = layer.GetColor(m_paletteOnly);
    if (m_lightenNearWhite && GetRValue(color) == 255 && GetGValue(color) >= NEAR_WHITE_GREEN
        && GetBValue(color) >= NEAR_WHITE_BLUE)
        color = NEAR_WHITE_TONE;
    if (m_blendPercent != 0)
        color = BlendColor(GetRValue(color), GetGValue(color), GetBValue(color), GetRValue(m_blendColor),
            GetGValue(m_blendColor), GetBValue(m_blendColor), m_blendPercent);
    return color;
}

void CDrawCtrl::DrawData(const CEmbData& data, platform::Surface& dc, int zoom)
{
    if (!data.IsUsable() || data.Layers().empty() || data.Words().empty())
        return;
    tagPlacement placement;
    POINT start;
    if (m_atNodePosition) {
        placement = NodePlacement(data);
        start = data.GetCenter();
    }
    CWordCursor cursor(data.Words());
    CPainter(*this, dc, zoom, placement, start.x, start.y).Walk(cursor, data.Layers(), false, false);
}

void CDrawCtrl::DrawGroup(const CEmbGroup& group, platform::Surface& dc, int zoom)
{
    for (const auto& child : group.Children()) {
        if (child->GetKind() == EMB_NODE_DATA) {
            if (const CEmbData* data = child->AsData())
                DrawData(*data, dc, zoom);
        } else if (child->GetKind() == EMB_NODE_GROUP) {
            if (const CEmbGroup* inner = child->AsGroup())
                DrawGroup(*inner, dc, zoom);
        }
    }
}

void CDrawCtrl::DrawLayer(const CEmbData& data, int block, platform::Surface& dc, int zoom)
{
    const std::span<const CLayerInfo> layers = data.Layers();
    if (!data.IsUsable() || block < 0 || std::size_t(block) >= layers.size())
        return;
    const CLayerInfo& layer = layers[std::size_t(block)];
    if (layer.m_firstWord < 0)
        return;
    double x = layer.m_startX;
    double y = layer.m_startY;
    if (m_atNodePosition) {
        const POINT centre = data.GetCenter();
        x += centre.x;
        y += centre.y;
    }
    // The colour change that opens the block only moves the start.
    CWordCursor cursor(data.Words(), std::size_t(layer.m_firstWord));
    if (!cursor.AtEnd() && IsCommand(cursor.Peek()) && CommandCode(cursor.Peek()) == STITCH_CMD_COLOR) {
        cursor.Take();
        if (!cursor.AtEnd()) {
            const WORD move = cursor.Take();
            x += MoveX(move);
            y += MoveY(move);
        }
    }
    CPainter(*this, dc, zoom, tagPlacement {}, x, y).Walk(cursor, layers.subspan(std::size_t(block), 1), true, block > 0);
}
