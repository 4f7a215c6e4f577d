#pragma once
// The data files as the program finds them (beside its bin/ folder), and lettering made from
// their glyphs.

#include "LetteringText.h"
#include "model/lettering/CompressTable.h"
#include "model/lettering/EmbCompData.h"
#include "model/lettering/GlyphCommands.h"
#include "model/lettering/GlyphRecord.h"
#include "system/Utf16.h"
#include "testing/BuiltDataFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace datafiles_test {

inline std::filesystem::path DataFolder() { return testing_support::builtDataFiles(); }

inline std::u16string FontPath(const char* file)
{
    return platform::utf8ToUtf16((DataFolder() / file).string());
}

// The design and display size factors of a font's row, small, medium and large.
struct tagSizeRow {
    int design[3];
    int display[3];
};

// Lettering of the glyphs, each at its size, laid out in one row without extra gaps; null when
// a glyph is missing or the text does not expand.
inline std::unique_ptr<CEmbCompData> Lettering(
    const CCompressTable& table, std::initializer_list<char16_t> codes, std::initializer_list<int> sizes)
{
    std::vector<fontsheet::tagLetter> letters;
    auto size = sizes.begin();
    for (const char16_t code : codes)
        letters.push_back({ code, *size++, 0 });
    return fontsheet::MakeLettering(table, letters);
}

// A test over one font of the data files, named by the file of its case; the font is the
// table's stitch font.
template <typename Case>
class FontFileTest : public ::testing::TestWithParam<Case> {
public:
    void SetUp() override
    {
        const char* file = this->GetParam().file;
        m_table.SetFontFile(FontPath(file));
        ASSERT_FALSE(m_table.GetIndex().empty()) << "no font at " << (DataFolder() / file);
    }

    // The file's name without its extension, as a test name.
    static std::string NameOf(const ::testing::TestParamInfo<Case>& info)
    {
        const std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    }

protected:
    CCompressTable m_table;
};

inline void ExpectSortedByCode(std::span<const tagCompressIndex> index)
{
    for (std::size_t i = 1; i < index.size(); ++i)
        EXPECT_LT(index[i - 1].code, index[i].code) << "entry " << i;
}

// The stroke data after the reference point: command words and coordinates, as 16-bit words.
inline std::vector<std::int16_t> Words(const std::vector<std::uint8_t>& record)
{
    std::vector<std::int16_t> words;
    for (std::size_t at = GLYPH_OFFSET_STROKES + 4; at + 1 < record.size(); at += 2)
        words.push_back(std::int16_t(record[at] | record[at + 1] << 8));
    return words;
}

// The command words in order, each read with its points: a satin after a satin takes two,
// a new one four.
inline std::vector<WORD> Commands(const std::vector<std::uint8_t>& record)
{
    const auto words = Words(record);
    std::vector<WORD> commands;
    for (std::size_t at = 0; at < words.size();) {
        const WORD command = WORD(words[at++]);
        const bool continuing = !commands.empty() && commands.back() == GLYPH_CMD_SATIN;
        commands.push_back(command);
        if (command == GLYPH_CMD_END)
            break;
        at += 2 * (command == GLYPH_CMD_SATIN ? (continuing ? 2 : 4) : 1);
    }
    return commands;
}

inline int HeightOf(const CEmbData& data)
{
    const RECT e = data.CalcExtents(0, FALSE, FALSE, 100);
    return e.top + e.bottom;
}

} // namespace datafiles_test
