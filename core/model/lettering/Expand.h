#pragma once
// The lettering engine: lays out up to 80 glyphs in one or two lines, in one of 48 layouts
// (rows, columns, rows turned by quarter turns, text on a circle), and turns their stroke
// data into stitch words. One CExpand serves one expansion; it allocates its output buffer
// and nothing else, so it can run on every keystroke and every mouse move of a resize.

#include "system/ByteReader.h"
#include "system/types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

constexpr int EXPAND_LINES = 2;
constexpr int EXPAND_MAX_GLYPHS = 80;
constexpr int EXPAND_LAYOUT_FIRST = 1;
constexpr int EXPAND_LAYOUT_LAST = 48;
constexpr std::size_t EXPAND_OUTPUT_BYTES = 409600;
constexpr std::size_t EXPAND_OUTPUT_WORDS = EXPAND_OUTPUT_BYTES / 2;

// Result codes of CExpand::Expand.
constexpr int EXPAND_OK = 0;
constexpr int EXPAND_NO_MEMORY = -4; // the output buffer could not be allocated
constexpr int EXPAND_NO_GLYPHS = -6; // no line holds a glyph that is not blank
constexpr int EXPAND_ARC_TOO_TIGHT = -7; // a line comes within 1 mm of the circle's centre
constexpr int EXPAND_ARC_TOO_LONG = -8; // a line spans more than a full turn
constexpr int EXPAND_OVERFLOW = -9; // the words did not fit; what fitted is in the buffer
constexpr int EXPAND_NO_PARAM = -11;
constexpr int EXPAND_BAD_GLYPH = -12; // a glyph is missing, cut short or unreadable
constexpr int EXPAND_BAD_PARAM = -13; // a parameter the engine cannot lay out with

// Parameters of larger magnitude, and non-finite ones, are refused with EXPAND_BAD_PARAM.
constexpr double EXPAND_VALUE_LIMIT = 1e6;

struct tagExpandParam {
    std::int16_t layoutCode = 0; // 1..48
    double lineGap = 0; // between two lines, output units (0.1 mm)
    double arcRadius = 0; // of the base circle; read by the arc layouts only
    double startAngle = 0; // radians: 0 (top of the circle) or pi (bottom); arcs only
    double spacing = 0; // after every glyph that is not blank
    double extraGaps[EXPAND_MAX_GLYPHS] = {}; // after each glyph of the first line
    double xScale = 0; // 1.0 = 100 %
    double yScale = 0;
    std::int32_t directionX = 0; // direction of the base line; (1, 0) turns nothing
    std::int32_t directionY = 0;
    double satinSpacing = 0; // between satin stitches; above 0
    // The glyph records of each line: glyphCount[line] of them, each from a font or a design
    // file. The second line is laid out only when hasSecondLine is set.
    std::span<const BYTE> glyphs[EXPAND_LINES][EXPAND_MAX_GLYPHS] = {};
    int glyphCount[EXPAND_LINES] = {};
    bool hasSecondLine = false;
    double sizes[EXPAND_LINES][EXPAND_MAX_GLYPHS] = {}; // per cent of the font's own size
};

struct tagExpandPoint {
    double x = 0;
    double y = 0;
};

// The circle through three points, and the way from the first to the last through the middle.
struct tagExpandArc {
    tagExpandPoint centre;
    double radius = 0;
    double sweep = 0; // radians, positive counter-clockwise
    double length = 0;
};

class CExpand {
public:
    CExpand();
    virtual ~CExpand();
    CExpand(const CExpand&) = delete;
    CExpand& operator=(const CExpand&) = delete;

    // Lays out and expands the glyphs; one of the EXPAND_* codes.
    int Expand(const tagExpandParam* param);
    // The words of the last expansion: all of them after EXPAND_OK, what fitted after
    // EXPAND_OVERFLOW. They live as long as this engine.
    std::span<const WORD> GetWords() const;

    // False when the first and last points coincide: no circle runs from one to the other.
    // A radius beyond 100000 is clamped, the centre then lying at that distance from both
    // ends, on the side away from the middle point.
    static bool ArcThrough3Points(const tagExpandPoint& p0, const tagExpandPoint& p1,
        const tagExpandPoint& p2, tagExpandArc& arc);

private:
    enum class Family : std::uint8_t { Rows, Columns, ArcOutside, ArcInside };
    enum class Anchor : std::uint8_t { Start, Centre, End };

    struct tagLayout {
        Family family;
        // Rows: lines start, are centred on or end at x = 0. Columns: the first axis lies at
        // x = 0 (Start), or the block is centred (Centre).
        Anchor across;
        // Rows: the first base line lies at y = 0 (Start), or the block is centred. Columns:
        // every column's top lies at y = 0, or each column is centred. Arcs: the block's
        // lowest point lies on the base circle, or the block is centred on it.
        Anchor down;
        std::uint8_t turn; // quarter turns clockwise
        bool shifted; // arcs: the point of the circle in the start direction lies at the origin
    };
    static const tagLayout LAYOUTS[EXPAND_LAYOUT_LAST];

    struct tagGlyph {
        std::span<const BYTE> data;
        double sx = 0, sy = 0; // font units to output units
        double advance = 0, left = 0, right = 0, height = 0, low = 0;
        double centre = 0; // from the pen to the middle of the cell
        double extraGap = 0;
        std::int16_t threshold = 0;
        bool blank = false;
        bool wide = false; // two-byte coordinates
    };

    struct tagLine {
        int count = 0;
        tagGlyph glyphs[EXPAND_MAX_GLYPHS];
        double maxWidth = 0, maxHeight = 0, maxLow = 0; // over the glyphs that are not blank
        double left = 0, right = 0, bottom = 0, top = 0; // the line box
        double spanMin = 0, spanMax = 0; // arcs: angles covered
        double gap = 0; // to the next line
        double offset = 0; // sum of the gaps before this line
        double originX = 0, originY = 0;
    };

    struct tagSegmentPoint {
        tagExpandPoint placed; // in the design plane
        tagExpandPoint glyph; // as read, scaled
    };

    // Layout (setup, placement, alignment).
    void ClearWork();
    bool AllocOutput();
    int TakeParams(const tagExpandParam& param);
    int Setup();
    double ReferenceRadius(int first, int last) const;
    int PlaceLines();
    void Align();
    bool IsRaised() const;
    bool IsArc() const;
    tagExpandPoint PlacePoint(const tagExpandPoint& p) const;

    // Generation.
    bool Generate();
    void StartLinePen(int line);
    bool BeginGlyph(int line, int index);
    void AdvancePen(int line, int index);
    double LineRadius(int line) const;
    bool ReadSegment();
    void PlaceSegment();
    int EmitSegment();
    bool ReadPoints(WORD command, int first, int count);
    bool ReadPoint(platform::ByteReader& reader, tagExpandPoint& point) const;
    bool ReadReference();
    bool ReadSectionMove(WORD close);
    bool EntryIsReplaced() const;
    bool ExitIsReplaced() const;
    bool DecideJoins();
    bool LookAhead(int& nextKind, tagExpandPoint& nextFirst) const;

    // Output.
    void EmitLine();
    void EmitArcLine();
    void EmitSatin();
    void EmitArcSatin();
    void JumpTo(std::int32_t x, std::int32_t y);
    void StitchTo(std::int32_t x, std::int32_t y);
    void SatinStitchTo(std::int32_t x, std::int32_t y);
    void SplitLongMove(std::int32_t& dx, std::int32_t& dy);
    void SplitSatinStitch(std::int32_t& dx, std::int32_t& dy);
    void PutGuardedJump(std::int32_t dx, std::int32_t dy);
    void PutJump(std::int32_t dx, std::int32_t dy);
    void PutStitch(std::int32_t dx, std::int32_t dy);
    void PutWord(WORD word);
    std::int32_t Truncate(double value);
    std::int32_t Round(double value);
    std::int32_t StepCount(double value) const;

    // Parameters.
    int m_code = 0;
    tagLayout m_layout {};
    double m_lineGap = 0;
    double m_arcRadius = 0;
    double m_startAngle = 0;
    double m_spacing = 0;
    double m_satinSpacing = 0;
    std::int32_t m_directionX = 0;
    std::int32_t m_directionY = 0;

    // Layout state.
    int m_lineCount = 0;
    tagLine m_lines[EXPAND_LINES];
    double m_cos = 1, m_sin = 0; // the base line's direction
    double m_radius = 0; // reference radius of the arcs
    double m_shiftX = 0, m_shiftY = 0; // the start direction's point of the base circle

    // The glyph being generated and its pen.
    int m_line = 0;
    int m_index = 0;
    const tagGlyph* m_glyph = nullptr;
    double m_penX = 0, m_penY = 0, m_penAngle = 0;
    double m_glyphCos = 1, m_glyphSin = 0; // of the glyph angle on an arc
    tagExpandPoint m_reference;
    platform::ByteReader m_stroke { {} };

    // The segment being read, and the end point of the last one that had points.
    WORD m_command = 0;
    tagSegmentPoint m_points[6];
    int m_firstNew = 0;
    int m_newCount = 0;
    tagSegmentPoint m_end;
    bool m_skipFirst = false;
    bool m_skipLast = false;

    // Emitter.
    WORD m_lastCommand = 0; // the last command turned into stitches in this glyph
    std::int32_t m_needleX = 0;
    std::int32_t m_needleY = 0;
    std::uint16_t m_splitCounter = 0;
    bool m_splitMode = false;
    bool m_thresholdFlag = false;

    // Output buffer.
    std::vector<WORD> m_output;
    std::size_t m_capacity = 0; // bytes
    std::size_t m_count = 0; // bytes written
    bool m_overflow = false;
};
