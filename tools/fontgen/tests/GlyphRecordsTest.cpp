// Every built font file read by its layout: the index sorted and inside the file, and every
// glyph record framed the same way, with the font's height and lower part on every letter.

#include "DataFilesFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace datafiles_test;

namespace {

constexpr const char* FONT_FILES[] = { "Gothic.uni", "Script.uni", "Cheltenham.uni", "Typist.uni", "Bauhaus.uni",
    "Hollowblock.uni", "Galant.uni", "BrushScript.uni", "FirstGrade.uni", "MicroGothic.uni", "Jupiter.uni",
    "Border.uni", "NormalSew.uni", "mssans.uni", "troman.uni", "crsiva.uni", "TwoLetters.uni", "ThreeLetters.uni",
    "minchou.knj" };

// A file that cannot be opened gives an empty vector, which the test's first size check then
// reports.
std::vector<std::uint8_t> FileBytes(const char* file)
{
    std::ifstream in(DataFolder() / file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Low byte first: 0x34 0x12 reads as 0x1234. Nothing is checked here, so the caller must know that
// both bytes exist.
unsigned U16(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

bool IsMonogramFont(const std::string& file) { return file.find("Letters") != std::string::npos; }

} // namespace

TEST(GlyphRecords, FollowTheFontLayoutInEveryFile)
{
    for (const char* file : FONT_FILES) {
        SCOPED_TRACE(file);
        const auto bytes = FileBytes(file);
        ASSERT_GE(bytes.size(), 12u);
        const std::size_t count = U16(bytes, 0);
        // The index follows a 12-byte header with 6 bytes per glyph, so with two glyphs the
        // records start at byte 24.
        const std::size_t records = 12 + 6 * count;
        ASSERT_GE(bytes.size(), records);
        std::set<int> heights, lowers;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = 12 + 6 * i;
            // Strictly rising codes also rule out duplicates.
            if (i > 0) {
                EXPECT_LT(U16(bytes, entry - 6), U16(bytes, entry));
            }
            // The entry holds a 24-bit offset, counted in 2-byte words from the end of the index,
            // and a size in 256-byte blocks. An offset of 128 therefore means 256 bytes past the
            // index.
            const std::size_t offset = records + 2 * (U16(bytes, entry + 2) | bytes[entry + 4] << 16);
            const std::size_t size = 256 * std::size_t(bytes[entry + 5]);
            ASSERT_GE(size, 256u);
            // Must hold before the copy below, which would otherwise read past the end of the
            // file's bytes.
            ASSERT_LE(offset + size, bytes.size());
            const std::vector<std::uint8_t> record(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + size));
            tagGlyphHeader header;
            ASSERT_TRUE(ReadGlyphHeader(record, header));
            EXPECT_EQ(header.flags & 0xF0, 0x10);
            EXPECT_EQ(header.leftExtent, 0);
            EXPECT_EQ(header.rightExtent, 0);
            const auto commands = Commands(record);
            ASSERT_FALSE(commands.empty());
            EXPECT_EQ(commands.back(), GLYPH_CMD_END);
            // Blanks leave here so that their own height and lower part do not enter the sets
            // compared below.
            if (header.IsBlank())
                continue;
            EXPECT_EQ(commands.front(), GLYPH_CMD_MOVE) << "code " << std::hex << U16(bytes, entry);
            heights.insert(header.height);
            lowers.insert(header.lowerPart);
        }
        // One value in each set means that all the letters agree. It also fails a font that has
        // nothing but blanks, whose sets stay empty. The monogram fonts are exempt.
        if (!IsMonogramFont(file)) {
            EXPECT_EQ(heights.size(), 1u);
            EXPECT_EQ(lowers.size(), 1u);
        }
    }
}
