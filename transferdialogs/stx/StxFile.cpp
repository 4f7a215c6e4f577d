/*
 * Turns the bytes of a stitch pattern into points, extents and a validity flag, and draws the
 * points as a scaled line. Open and ReadFromMemory wrap their input in a Source and meet in Read,
 * which turns what Parse throws into false and m_error. Parse keeps a fixed order: reset, header,
 * records, Walk for the points, Measure for the extents. Success and validity are separate: a
 * pattern that breaks the control rules is still read and drawn, with m_invalid set.
 */
#include "stx/StxFile.h"

#include "stx/StxSource.h"
#include "system/ByteReader.h"
#include "system/Rounding.h"
#include "system/Utf16.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// Offsets of 16-bit header fields; the last one ends at byte 56, inside the 68-byte header.
constexpr std::uint64_t OFFSET_HEADER_SIZE = 0x24;
constexpr std::uint64_t OFFSET_RECORD_COUNT = 0x28;
constexpr std::uint64_t OFFSET_SWING_NUMERATOR = 0x2E;
constexpr std::uint64_t OFFSET_SWING_DENOMINATOR = 0x30;
constexpr std::uint64_t OFFSET_FEED_NUMERATOR = 0x34;
constexpr std::uint64_t OFFSET_FEED_DENOMINATOR = 0x36;

// First byte of a control record; the second byte is its code. A stitch can therefore never have
// swing -128, which is the same byte.
constexpr std::uint8_t CONTROL_MARK = 0x80;
constexpr int CODE_END = 0;
constexpr int CODE_START = 3;
constexpr int CODE_MARKER = 4;
constexpr int CODE_STOP = 0xFF;
// A first control record in the second half of the file is taken as this code (not a start).
constexpr int CODE_LATE_FIRST = 1;
// The swing that gives x = 0. Larger swings go to negative x: 30 gives -8.
constexpr int SWING_CENTRE = 22;
// A valid pattern ends with at least this many records after its end.
constexpr int MIN_TRAILING = 3;
// Feeds beyond this either way are no real pattern; they are held there.
constexpr std::int64_t FEED_LIMIT = std::int64_t(1) << 30;

// The auto stitch width is stored with this offset.
constexpr int AUTO_WIDTH_BASE = 20;

// Reads count bytes at offset whole, or throws error.
void ReadWhole(const CStxFile::Source& source, std::uint64_t offset, std::span<std::uint8_t> out,
    CStxFile::StxError error)
{
    std::size_t count = 0;
    if (!source.ReadAt(offset, out, count))
        throw CStxFile::STX_ERR_FILE;
    // A source reports a short read through count, not as a failure, so the caller's error tells
    // which part was cut off.
    if (count != out.size())
        throw error;
}

// What Walk gathers to judge the control rules. Codes are bytes, so -1 can stand for no control
// record seen.
struct tagWalkCounts {
    int firstCode = -1;
    int lastCode = -1;
    int starts = 0;
    int ends = 0;
    int markers = 0;
    int trailing = 0;
};

} // namespace

bool CStxFile::Open(const char16_t* path)
{
    if (path == nullptr)
        return false;
    return Open(std::filesystem::path(platform::utf16ToUtf8(path)));
}

bool CStxFile::Open(const std::filesystem::path& path)
{
    platform::FileRangeReader file;
    // Parse is never reached on this path, so the old pattern is cleared and the error set here.
    if (file.open(path) != platform::FileError::None) {
        Reset();
        m_error = STX_ERR_FILE;
        return false;
    }
    const CStxFileSource source(file);
    return Read(&source);
}

bool CStxFile::ReadFromMemory(const void* data, UINT size)
{
    if (data == nullptr || size == 0)
        return false;
    // A view of the caller's bytes, needed only during Read: Parse copies what it keeps.
    const CStxMemorySource source({static_cast<const std::uint8_t*>(data), size});
    return Read(&source);
}

bool CStxFile::Read(const Source* source)
{
    if (source == nullptr)
        return false;
    try {
        // However Parse fails, m_points is left empty.
        Parse(*source);
    } catch (StxError error) {
        m_error = error;
        return false;
    } catch (const std::bad_alloc&) {
        m_error = STX_ERR_FILE;
        return false;
    }
    m_error = STX_ERR_NONE;
    return true;
}

// Leaves m_error and m_scalePercent alone: the error is set by Open and Read, the scale belongs to
// the caller.
void CStxFile::Reset()
{
    m_header.fill(0);
    m_records.clear();
    m_points.clear();
    m_width = m_length = m_minimum = 0;
    m_invalid = false;
}

void CStxFile::Parse(const Source& source)
{
    // Each read starts from nothing: a second read never adds to the first one's outline.
    Reset();

    try {
        ReadWhole(source, 0, m_header, STX_ERR_HEADER);
        platform::ByteReader header(m_header);
        if (header.readU16At(OFFSET_HEADER_SIZE) != STX_HEADER_SIZE)
            throw STX_ERR_HEADER_SIZE;
        // The count has 16 bits, so this asks for at most 65,535 x 4 = 262,140 bytes.
        m_records.resize(std::size_t(header.readU16At(OFFSET_RECORD_COUNT)) * STX_RECORD_SIZE);
        ReadWhole(source, STX_HEADER_SIZE, m_records, STX_ERR_RECORDS);
    } catch (StxError error) {
        // A read error says nothing about the pattern itself, so only bad or short contents mark
        // it invalid.
        if (error != STX_ERR_FILE)
            m_invalid = true;
        throw;
    }
    Walk();
    if (m_points.empty())
        throw STX_ERR_NO_STITCHES;
    Measure();
}

void CStxFile::Walk()
{
    platform::ByteReader header(m_header);
    const std::int64_t swingNumerator = header.readU16At(OFFSET_SWING_NUMERATOR);
    const std::int64_t swingDenominator = header.readU16At(OFFSET_SWING_DENOMINATOR);
    const std::int64_t feedNumerator = header.readU16At(OFFSET_FEED_NUMERATOR);
    const std::int64_t feedDenominator = header.readU16At(OFFSET_FEED_DENOMINATOR);

    std::int64_t k = 0;
    if (feedDenominator != 0) {
        // The feed fraction in whole tenths: 250/100 gives 25. Results up to 3 are raised by one,
        // so 1/10 gives 2 and k is never 0 here.
        k = feedNumerator * 10 / feedDenominator;
        if (k <= 3)
            ++k;
    }

    const std::size_t count = m_records.size() / STX_RECORD_SIZE;
    // With 11 records half is 5: a start may be the fifth record but not the sixth. The test for 0
    // keeps the unsigned subtraction from wrapping.
    const std::size_t half = count == 0 ? 0 : (count - 1) / 2;
    m_points.reserve(count);
    tagWalkCounts c;
    bool ended = false;
    std::int64_t feed = 0; // 65,535 steps of millions each overflow 32 bits
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = &m_records[i * STX_RECORD_SIZE];
        const bool control = record[0] == CONTROL_MARK;
        const int code = record[1];
        // Past the end, stitch records are only counted, and unknown codes leave lastCode as it
        // was.
        if (ended) {
            if (!control) {
                ++c.trailing;
                continue;
            }
            if (code == CODE_STOP)
                break;
            if (code == CODE_END || code == CODE_START || code == CODE_MARKER) {
                c.ends += code == CODE_END;
                c.starts += code == CODE_START;
                c.markers += code == CODE_MARKER;
                c.lastCode = code;
            }
            continue;
        }
        if (control) {
            // The start must lie in the first half of the file.
            if (c.firstCode < 0)
                c.firstCode = i + 1 <= half ? code : CODE_LATE_FIRST;
            // Set before the stop is tested, so a stop ahead of the end leaves 0xFF here and makes
            // the pattern invalid.
            c.lastCode = code;
            if (code == CODE_STOP)
                break;
            c.starts += code == CODE_START;
            c.markers += code == CODE_MARKER;
            if (code == CODE_END) {
                ++c.ends;
                ended = true;
            }
            continue;
        }
        std::int64_t x = SWING_CENTRE - std::int8_t(record[0]);
        if (swingDenominator != 0)
            x = swingNumerator * x * 10 / swingDenominator / 10;
        // Each step is cut toward zero before it is added: feed -7 with k = 2 adds -1.
        if (feedDenominator != 0)
            feed += std::int8_t(record[1]) * k / 10;
        std::int64_t y = feed;
        if (y > FEED_LIMIT || y < -FEED_LIMIT) {
            // Only the point is held at the limit; feed runs on, so later records can bring it
            // back in range.
            y = std::clamp(y, -FEED_LIMIT, FEED_LIMIT);
            m_invalid = true;
        }
        m_points.push_back({std::int32_t(x), std::int32_t(y)});
    }
    // One start, in the first half, and one end are required; a marker is optional.
    if (c.starts > 1 || c.ends > 1 || c.markers > 1 || c.firstCode != CODE_START || c.lastCode != CODE_END
        || c.trailing < MIN_TRAILING)
        m_invalid = true;
}

// Needs at least one point, which Parse checks first.
void CStxFile::Measure()
{
    std::int64_t minX = std::numeric_limits<std::int64_t>::max();
    std::int64_t maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t minY = minX;
    std::int64_t maxY = maxX;
    for (const POINT& p : m_points) {
        minX = std::min<std::int64_t>(minX, p.x);
        maxX = std::max<std::int64_t>(maxX, p.x);
        minY = std::min<std::int64_t>(minY, p.y);
        maxY = std::max<std::int64_t>(maxY, p.y);
    }
    m_width = std::max<std::int64_t>(maxX - minX, 1);
    // The smallest value of both axes, and the length is measured from it: x from -20 and y from 0
    // to 10 give length 30.
    m_minimum = std::min(minX, minY);
    m_length = std::max<std::int64_t>(maxY - m_minimum, 1);
}

void CStxFile::Draw(platform::Surface& dc, int /*reserved*/, int x, int y) const
{
    if (m_points.empty())
        return;
    const double scale = m_scalePercent / 100.0;
    // The origin is cut to whole units, while the points are rounded.
    const std::int64_t ox = std::int64_t(x) * m_scalePercent / 100;
    const std::int64_t oy = std::int64_t(y) * m_scalePercent / 100;
    std::vector<POINT> line;
    line.reserve(m_points.size());
    for (const POINT& p : m_points)
        line.push_back({ClampToInt(ox + RoundToInt(p.x * scale)), ClampToInt(oy + RoundToInt(p.y * scale))});
    dc.moveTo(line.front());
    // A single point makes no line, only moves.
    if (line.size() >= 2)
        dc.drawPolyline(line);
    dc.moveTo(line.back());
}

// A stored 920 gives 900. Before any read the header is all zeros and the result is -20.
int CStxFile::GetAutoStitchWidth() const
{
    return int(platform::ByteReader(m_header).readU16At(OFFSET_SWING_NUMERATOR)) - AUTO_WIDTH_BASE;
}

int CStxFile::GetAutoStitchLength() const
{
    return platform::ByteReader(m_header).readU16At(OFFSET_FEED_NUMERATOR);
}
