/*
 * Writes a stitch-pattern fixture as a fixed run of header fields and zero gaps, followed by its
 * records.
 */
#include "testing/StitchPatternWriter.h"

#include "system/ByteWriter.h"

namespace testing_support {

std::vector<std::uint8_t> BuildStx(const StxFixture& fixture)
{
    platform::ByteWriter out;
    // The gaps place the header size at offset 36, the record count at 40, the swing pair at 46
    // and the feed pair at 52.
    out.writeZeros(36);
    out.writeU16(fixture.headerSize);
    out.writeZeros(2);
    out.writeU16(fixture.recordCount.value_or(std::uint16_t(fixture.records.size())));
    out.writeZeros(4);
    out.writeU16(fixture.swingNumerator);
    out.writeU16(fixture.swingDenominator);
    out.writeZeros(2);
    out.writeU16(fixture.feedNumerator);
    out.writeU16(fixture.feedDenominator);
    out.writeZeros(12);
    for (const tagFixtureStxRecord& record : fixture.records) {
        out.writeU8(record.first);
        out.writeU8(record.second);
        out.writeZeros(2);
    }
    return out.take();
}

} // namespace testing_support
