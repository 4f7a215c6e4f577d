/*
 * Reads, writes and draws uncompressed Windows bitmaps, with a colour table or with channel masks.
 * Reading checks the header against fixed limits and the file's length before it copies any data,
 * and a refused file leaves the object freed. The header, masks, colour table and pixels are kept
 * as stored, so writing puts the same parts out again in file order. Drawing looks up each device
 * pixel through PixelAt, which relies on the checks made while reading.
 */
#include "bitmap/Dib.h"

#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <algorithm>
#include <bit>
#include <new>

namespace {

constexpr std::uint16_t BITMAP_TYPE = 0x4D42; // "BM"
constexpr std::uint32_t MASK_COUNT = 3;

// The colour-table entries when the header does not count them.
std::uint32_t DefaultEntries(std::uint16_t bitCount)
{
    return bitCount <= 8 ? 1u << bitCount : 0;
}

bool IsBitCount(std::uint16_t bitCount)
{
    static constexpr std::uint16_t KNOWN[] = {1, 4, 8, 16, 24, 32};
    return std::find(std::begin(KNOWN), std::end(KNOWN), bitCount) != std::end(KNOWN);
}

// Widened before the sign is changed, because the negative of the smallest 32-bit height does not
// fit 32 bits.
std::int64_t Rows(const tagDibInfoHeader& h) { return h.height < 0 ? -std::int64_t(h.height) : h.height; }

// The fields are read in file order, 40 bytes in all. A file that ends early is not noticed here;
// the caller has to ask the reader's ok().
tagDibInfoHeader ReadInfoHeader(platform::ByteReader& in)
{
    tagDibInfoHeader h;
    h.size = in.readU32();
    h.width = in.readI32();
    h.height = in.readI32();
    h.planes = in.readU16();
    h.bitCount = in.readU16();
    h.compression = in.readU32();
    h.imageSize = in.readU32();
    h.xPelsPerMeter = in.readI32();
    h.yPelsPerMeter = in.readI32();
    h.colorsUsed = in.readU32();
    h.colorsImportant = in.readU32();
    return h;
}

void WriteInfoHeader(platform::ByteWriter& out, const tagDibInfoHeader& h)
{
    out.writeU32(h.size);
    out.writeI32(h.width);
    out.writeI32(h.height);
    out.writeU16(h.planes);
    out.writeU16(h.bitCount);
    out.writeU32(h.compression);
    out.writeU32(h.imageSize);
    out.writeI32(h.xPelsPerMeter);
    out.writeI32(h.yPelsPerMeter);
    out.writeU32(h.colorsUsed);
    out.writeU32(h.colorsImportant);
}

// A channel under a mask, scaled to 0..255.
BYTE Channel(std::uint32_t value, std::uint32_t mask)
{
    // Must come first: a zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is
    // undefined.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    // For mask 0x07E0 the shift is 5 and the top value 63, so 0x03E0 gives 31 * 255 / 63 = 125.
    // The product is 64 bits wide because a mask may cover all 32 bits.
    return BYTE(std::uint64_t((value & mask) >> shift) * 255 / top);
}

// Repeats the top bits at the bottom so that the full range is reached: 31 gives 255, where a
// plain shift would give 248, and 16 gives 132.
BYTE Expand5(unsigned c) { return BYTE(c << 3 | c >> 2); }

} // namespace

bool CDib::Refuse(std::u16string_view text)
{
    // Frees first, so no half-read image is left when the message is shown.
    Free();
    if (m_showMessage)
        m_showMessage(text);
    return false;
}

bool CDib::Read(std::span<const std::uint8_t> file)
{
    Free();
    platform::ByteReader in(file);
    const std::uint16_t type = in.readU16();
    // Passes over the stated file size and the reserved fields; the real length of the data is
    // used instead.
    in.skip(8);
    const std::uint32_t pixelOffset = in.readU32();
    const tagDibInfoHeader header = ReadInfoHeader(in);
    if (!in.ok() || type != BITMAP_TYPE || header.size != DIB_INFO_HEADER_SIZE)
        return Refuse(u"Read error");
    if (header.width <= 0 || header.height == 0 || !IsBitCount(header.bitCount))
        return Refuse(u"Read error");
    const bool bitFields = header.compression == DIB_BITFIELDS && (header.bitCount == 16 || header.bitCount == 32);
    if (header.compression != DIB_RGB && !bitFields)
        return Refuse(u"Read error");
    // A count in the header wins at any depth, so a 24-bit image may carry a table too. Without
    // one, 8 bits give 256 entries and 24 bits none.
    const std::uint32_t entries = header.colorsUsed != 0 ? header.colorsUsed : DefaultEntries(header.bitCount);
    if (entries > DIB_MAX_PALETTE_ENTRIES)
        return Refuse(u"Read error");
    const std::uint64_t rows = std::uint64_t(Rows(header));
    if (std::uint64_t(header.width) * rows > DIB_MAX_PIXELS)
        return Refuse(u"Read error");

    // Has to be set before MaskBytes() and Stride() are called, as both work from m_header. Refuse
    // clears it again if a later check fails.
    m_header = header;
    const std::uint64_t tableOffset = DIB_FILE_HEADER_SIZE + DIB_INFO_HEADER_SIZE + MaskBytes();
    const std::uint64_t tableEnd = tableOffset + 4ull * entries;
    // The pixels may start after a gap but must not overlap the masks or the table. This check
    // also keeps the subtraction from the file size below from wrapping.
    if (pixelOffset < tableEnd || pixelOffset > file.size())
        return Refuse(u"Read error");
    const std::uint64_t needed = Stride() * rows;
    const std::uint64_t stated = header.imageSize != 0 ? header.imageSize : needed;
    // An image size beyond the file keeps what the file holds.
    const std::uint64_t held = std::min<std::uint64_t>(stated, file.size() - pixelOffset);
    // Every row must be present, so that PixelAt can index any pixel inside the image without
    // checking the buffer.
    if (held < needed)
        return Refuse(u"Read error");

    try {
        // The reader still stands right behind the info header, which is where the masks are.
        for (std::uint32_t i = 0; bitFields && i < MASK_COUNT; ++i)
            m_masks[i] = in.readU32();
        const auto table = in.bytesAt(tableOffset, 4ull * entries);
        m_colorTable.assign(table.begin(), table.end());
        const auto pixels = in.bytesAt(pixelOffset, held);
        m_pixels.assign(pixels.begin(), pixels.end());
    } catch (const std::bad_alloc&) {
        return Refuse(u"Read error");
    }
    m_paletteEntries = entries;
    // Replaces a stated size of zero, or one beyond the file, by the number of bytes kept.
    m_header.imageSize = std::uint32_t(held);
    // The result is not needed: false just means that the image has no colour table.
    CreatePalette();
    return true;
}

bool CDib::Write(std::vector<std::uint8_t>& out)
{
    out.clear();
    if (IsEmpty()) {
        if (m_showMessage)
            m_showMessage(u"Write error");
        return false;
    }
    m_header.imageSize = GetImageSize();
    // For an 8-bit image with 256 entries and no masks this is 14 + 40 + 4 * 256 = 1078. It must
    // match what is written before the pixels, since readers find them by this offset.
    const std::uint32_t pixelOffset
        = DIB_FILE_HEADER_SIZE + DIB_INFO_HEADER_SIZE + MaskBytes() + 4 * m_paletteEntries;
    platform::ByteWriter w;
    w.reserve(pixelOffset + m_pixels.size());
    w.writeU16(BITMAP_TYPE);
    w.writeU32(m_header.imageSize + pixelOffset);
    w.writeU32(0);
    w.writeU32(pixelOffset);
    WriteInfoHeader(w, m_header);
    for (std::uint32_t i = 0; MaskBytes() != 0 && i < MASK_COUNT; ++i)
        w.writeU32(m_masks[i]);
    w.writeBytes(m_colorTable);
    w.writeBytes(m_pixels);
    out = w.take();
    return true;
}

bool CDib::Serialize(std::vector<std::uint8_t>& archive, bool storing)
{
    return storing ? Write(archive) : Read(archive);
}

bool CDib::CreatePalette()
{
    if (m_paletteEntries == 0)
        return false;
    m_palette.clear();
    for (std::uint32_t i = 0; i < m_paletteEntries; ++i) {
        // A table entry is stored as blue, green, red and an unused byte.
        const std::uint8_t* entry = &m_colorTable[4 * i];
        m_palette.push_back(RGB(entry[2], entry[1], entry[0]));
    }
    return true;
}

// Resets the image but keeps the message callback, so a later read can still report errors.
void CDib::Free()
{
    m_header = {};
    m_paletteEntries = 0;
    m_colorTable.clear();
    std::fill(std::begin(m_masks), std::end(m_masks), 0);
    m_pixels.clear();
    m_palette.clear();
}

int CDib::Height() const { return int(Rows(m_header)); }

std::uint64_t CDib::Stride() const
{
    // Rows are padded to whole 32-bit words. Five pixels of 24 bits are 120 bits, so (120 - 1) /
    // 32 + 1 = 4 words or 16 bytes. Width and bit count must not be zero, as the subtraction is
    // unsigned.
    return ((std::uint64_t(m_header.bitCount) * std::uint64_t(m_header.width) - 1) / 32 + 1) * 4;
}

std::uint32_t CDib::MaskBytes() const
{
    return m_header.compression == DIB_BITFIELDS ? 4 * MASK_COUNT : 0;
}

COLORREF CDib::PixelAt(int x, int y) const
{
    if (IsEmpty() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return RGB(0, 0, 0);
    // A positive height means that the bottom row is stored first: with 10 rows, y 0 is stored row
    // 9. A negative height stores the top row first.
    const std::uint64_t storedRow = m_header.height < 0 ? std::uint64_t(y) : std::uint64_t(Height() - 1 - y);
    const std::uint8_t* row = &m_pixels[storedRow * Stride()];
    const unsigned bits = m_header.bitCount;
    if (bits <= 8) {
        const std::uint64_t bit = std::uint64_t(x) * bits;
        // The leftmost pixel is in the highest bits. At 4 bits, x 3 starts at bit 12, so it is the
        // low half of byte 1 with a shift of 0.
        const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // A table may have fewer entries than the bit depth can address; indexes beyond it show
        // black.
        return index < m_palette.size() ? m_palette[index] : RGB(0, 0, 0);
    }
    const std::uint8_t* p = row + std::uint64_t(x) * (bits / 8);
    if (bits == 24)
        return RGB(p[2], p[1], p[0]);
    if (bits == 16) {
        const std::uint32_t v = std::uint32_t(p[0] | p[1] << 8);
        if (MaskBytes() != 0)
            return RGB(Channel(v, m_masks[0]), Channel(v, m_masks[1]), Channel(v, m_masks[2]));
        // Without masks a 16-bit pixel holds five bits per channel, red highest, and the top bit
        // is ignored.
        return RGB(Expand5(v >> 10 & 31), Expand5(v >> 5 & 31), Expand5(v & 31));
    }
    const std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
    if (MaskBytes() != 0)
        return RGB(Channel(v, m_masks[0]), Channel(v, m_masks[1]), Channel(v, m_masks[2]));
    return RGB(p[2], p[1], p[0]);
}

namespace {

// Which source pixel a device pixel between the two edges shows, nearest neighbour; the image
// runs from edge `from` to edge `to`, either way round.
int SourceIndex(int device, int from, int to, int count)
{
    const std::int64_t span = std::int64_t(to) - from;
    // From edge 10 to 14 with two source pixels, devices 10 to 13 give 0, 0, 1, 1. From 14 to 10
    // the offset counts down from 13, so the image is mirrored. The edges must differ, or the
    // division is by zero.
    const std::int64_t offset = span > 0 ? std::int64_t(device) - from : std::int64_t(from) - 1 - device;
    return int(offset * count / (span > 0 ? span : -span));
}

} // namespace

bool CDib::Draw(platform::Surface& dc, int left, int top, int right, int bottom) const
{
    if (IsEmpty())
        return false;
    // The corners have to be converted under the caller's mapping, before it is switched to pixels
    // below.
    const POINT a = dc.toDevice(POINT {left, top});
    const POINT b = dc.toDevice(POINT {right, bottom});
    if (a.x == b.x || a.y == b.y)
        return true;
    // Only the pixels the surface has are filled, whatever the rectangle's size.
    const int x0 = std::max(std::min(a.x, b.x), 0);
    const int x1 = std::min(std::max(a.x, b.x), dc.width());
    const int y0 = std::max(std::min(a.y, b.y), 0);
    const int y1 = std::min(std::max(a.y, b.y), dc.height());
    // The fills are in device pixels, so the mapping is reset for the loop and the caller's state
    // is put back at the end.
    const platform::SurfaceState saved = dc.saveState();
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.setWindowOrigin({0, 0});
    dc.setViewportOrigin({0, 0});
    for (int y = y0; y < y1; ++y) {
        const int sy = SourceIndex(y, a.y, b.y, Height());
        // Runs of one colour are filled as one rectangle.
        int runStart = x0;
        COLORREF runColor = 0;
        for (int x = x0; x < x1; ++x) {
            // Uses the unclipped edges, so a partly visible image keeps its scale and position.
            const COLORREF color = PixelAt(SourceIndex(x, a.x, b.x, Width()), sy);
            if (x == x0) {
                runColor = color;
            } else if (color != runColor) {
                dc.fillRect({runStart, y, x, y + 1}, runColor);
                runStart = x;
                runColor = color;
            }
        }
        // The last run of a row has no colour change to end it. If clipping left no columns, there
        // is nothing to fill.
        if (x1 > x0)
            dc.fillRect({runStart, y, x1, y + 1}, runColor);
    }
    dc.restoreState(saved);
    return true;
}
