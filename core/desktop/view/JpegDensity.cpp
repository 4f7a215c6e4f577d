#include "desktop/view/JpegDensity.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr BYTE MARKER = 0xFF;
constexpr BYTE SOI = 0xD8;
constexpr BYTE EOI = 0xD9;
constexpr BYTE SOS = 0xDA;
constexpr BYTE APP0 = 0xE0;
constexpr BYTE SOF0 = 0xC0;
constexpr BYTE TEM = 0x01;
constexpr BYTE RST0 = 0xD0;
constexpr BYTE RST7 = 0xD7;

// Offsets from a segment's length field.
constexpr std::size_t JFIF_ID = 2; // "JFIF\0"
constexpr std::size_t JFIF_UNIT = 9;
constexpr std::size_t JFIF_X_DENSITY = 10;
constexpr std::size_t JFIF_Y_DENSITY = 12;
constexpr std::size_t JFIF_END = 14;
constexpr std::size_t SOF_HEIGHT = 3; // after the precision byte
constexpr std::size_t SOF_WIDTH = 5;
constexpr std::size_t SOF_END = 7;

constexpr char JFIF[] = "JFIF"; // with its terminating zero

constexpr int UNIT_INCH = 1;
constexpr int UNIT_CENTIMETRE = 2;
constexpr double MILLIMETRES_PER_INCH = 25.4;
constexpr std::int64_t UNITS_PER_MILLIMETRE = 10;
constexpr std::int64_t UNITS_PER_CENTIMETRE = 100;

struct tagSegment {
    std::size_t at = 0; // offset of the length field
    std::size_t length = 0; // the length field's value, which counts itself
    bool found = false;
};

std::uint16_t BigEndian16(std::span<const BYTE> bytes, std::size_t at) { return std::uint16_t(bytes[at] << 8 | bytes[at + 1]); }

// The first APP0 and the first baseline frame header among the segments before the scan data.
// Segments are walked by their lengths, so bytes inside one (an embedded thumbnail's headers)
// are never taken for markers; bytes between segments that are not 0xFF are passed over, as
// decoders do. Every step moves forward, so the walk ends within the bytes.
void FindSegments(std::span<const BYTE> bytes, tagSegment& app0, tagSegment& sof0)
{
    std::size_t at = 2;
    while (!(app0.found && sof0.found)) {
        while (at < bytes.size() && bytes[at] != MARKER)
            ++at;
        if (at >= bytes.size())
            return;
        while (at < bytes.size() && bytes[at] == MARKER)
            ++at; // fill bytes
        if (at >= bytes.size())
            return;
        const BYTE code = bytes[at++];
        if (code == EOI || code == SOS)
            return;
        if (code == TEM || (code >= RST0 && code <= RST7))
            continue; // no length field
        if (bytes.size() - at < 2)
            return;
        const std::size_t length = BigEndian16(bytes, at);
        if (length < 2 || length > bytes.size() - at)
            return;
        tagSegment* segment = code == APP0 ? &app0 : code == SOF0 ? &sof0 : nullptr;
        if (segment && !segment->found)
            *segment = {at, length, true};
        at += length;
    }
}

// Design units (0.1 mm). Inches go through 25.4 in floating point, as the system computes them,
// so a product just short of a whole number truncates one lower than exact arithmetic would.
int PrintedSize(std::int64_t pixels, int unit, std::int64_t density)
{
    if (unit == UNIT_INCH)
        return int(double(pixels) * MILLIMETRES_PER_INCH * double(UNITS_PER_MILLIMETRE) / double(density));
    return int(pixels * UNITS_PER_CENTIMETRE / density);
}

} // namespace

bool ReadJpegDensity(std::span<const BYTE> bytes, int& sizeX, int& sizeY)
{
    sizeX = 0;
    sizeY = 0;
    if (bytes.size() < 3 || bytes[0] != MARKER || bytes[1] != SOI)
        return false;
    tagSegment app0;
    tagSegment sof0;
    FindSegments(bytes, app0, sof0);
    if (!app0.found || !sof0.found || app0.length < JFIF_END || sof0.length < SOF_END)
        return false;
    if (std::memcmp(&bytes[app0.at + JFIF_ID], JFIF, sizeof JFIF) != 0)
        return false;
    const int unit = bytes[app0.at + JFIF_UNIT];
    const std::int64_t densityX = BigEndian16(bytes, app0.at + JFIF_X_DENSITY);
    const std::int64_t densityY = BigEndian16(bytes, app0.at + JFIF_Y_DENSITY);
    if ((unit != UNIT_INCH && unit != UNIT_CENTIMETRE) || densityX == 0 || densityY == 0)
        return false;
    const std::int64_t height = BigEndian16(bytes, sof0.at + SOF_HEIGHT);
    const std::int64_t width = BigEndian16(bytes, sof0.at + SOF_WIDTH);
    sizeX = PrintedSize(width, unit, densityX);
    sizeY = PrintedSize(height, unit, densityY);
    return true;
}
