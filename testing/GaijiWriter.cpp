/*
 * Packs fixture values into the bytes of the extra-character table and stroke file. Both builders
 * append to one ByteWriter from front to back, so the order of the writes is the file layout. The
 * stroke builder's chained calls collect the byte pairs that can serve as an entry's strokes.
 */
#include "testing/GaijiWriter.h"

#include "system/ByteWriter.h"
#include "system/CodePage.h"

#include <algorithm>

namespace testing_support {

namespace {

constexpr std::size_t RECORD_SIZE = 80;
constexpr std::size_t READING_SIZE = 16;

void WriteField(platform::ByteWriter& out, const std::string& text)
{
    // A 20-byte text is cut to 16 with no NUL after it; a 6-byte text gets 10 zeros.
    const std::size_t size = std::min(text.size(), READING_SIZE);
    out.writeBytes({reinterpret_cast<const std::uint8_t*>(text.data()), size});
    out.writeZeros(READING_SIZE - size);
}

} // namespace

std::vector<std::uint8_t> BuildGaijiTable(const std::vector<GaijiFixtureRecord>& records)
{
    platform::ByteWriter out;
    for (const GaijiFixtureRecord& record : records) {
        out.writeU16(record.code);
        out.writeZeros(14);
        WriteField(out, record.reading);
        WriteField(out, record.secondReading);
        // 2 + 14 + 16 + 16 = 48 bytes are written by now, so 32 zeros complete the record.
        out.writeZeros(RECORD_SIZE - 48);
    }
    return out.take();
}

std::string ShiftJis(std::u16string_view text)
{
    return platform::fromUtf16(platform::CODE_PAGE_JAPANESE, text, platform::Conversion::Strict).value();
}

std::vector<std::uint8_t> BuildGaijiStrokes(const std::vector<GaijiFixtureEntry>& entries)
{
    platform::ByteWriter out;
    for (const GaijiFixtureEntry& entry : entries) {
        out.writeU8(std::uint8_t(entry.code >> 8));
        out.writeU8(std::uint8_t(entry.code));
        // A set length goes out even if it disagrees with the strokes that follow.
        out.writeU16(entry.length.value_or(std::uint16_t(entry.strokes.size())));
        out.writeBytes(entry.strokes);
    }
    return out.take();
}

GaijiStrokeBuilder& GaijiStrokeBuilder::line(int dx, int dy)
{
    // Negative moves become two's complement bytes: line(3, -2) appends 03 FE. A dx of -128 would
    // give 0x80, the byte that starts a command.
    m_bytes.push_back(std::uint8_t(std::int8_t(dx)));
    m_bytes.push_back(std::uint8_t(std::int8_t(dy)));
    return *this;
}

GaijiStrokeBuilder& GaijiStrokeBuilder::jump(int dx, int dy)
{
    command(2);
    return line(dx, dy);
}

GaijiStrokeBuilder& GaijiStrokeBuilder::command(std::uint8_t code)
{
    m_bytes.push_back(0x80);
    m_bytes.push_back(code);
    return *this;
}

} // namespace testing_support
