/*
 * Wraps BuildSvd output in the records of a built-in data file, and builds the matching design
 * bytes for comparison. Both go through DesignWithoutPadding, so the two sides share identical
 * header, table and word bytes.
 */
#include "testing/BuiltInDataWriter.h"

namespace testing_support {

namespace {

std::vector<std::uint8_t> DesignWithoutPadding(const SvdFixture& design)
{
    SvdFixture bare = design;
    bare.padding = 0;
    bare.extension.clear();
    bare.trailing.clear();
    return BuildSvd(bare);
}

} // namespace

std::vector<std::uint8_t> BuildBuiltInRecord(const tagFixtureBuiltInRecord& record)
{
    std::vector<std::uint8_t> out = {0, record.category, record.trailer, 0};
    const auto design = DesignWithoutPadding(record.design);
    out.insert(out.end(), design.begin(), design.end());
    // Three words are 6 bytes, so 2 zeros bring the next record back to a multiple of 4.
    const std::uint32_t padding = record.padding.value_or(record.design.words.size() % 2 != 0 ? 2 : 0);
    out.insert(out.end(), padding, 0);
    return out;
}

std::vector<std::uint8_t> BuildBuiltInData(std::uint8_t version, const std::vector<tagFixtureBuiltInRecord>& records)
{
    std::vector<std::uint8_t> out = {0, version, 0, 0};
    for (const auto& record : records) {
        const auto bytes = BuildBuiltInRecord(record);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::vector<std::uint8_t> BuiltInDesignBytes(const tagFixtureBuiltInRecord& record)
{
    auto out = DesignWithoutPadding(record.design);
    // The trailer byte moves from the record's prefix to the end of the design.
    out.push_back(record.trailer);
    return out;
}

} // namespace testing_support
