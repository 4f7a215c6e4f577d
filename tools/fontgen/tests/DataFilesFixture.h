#pragma once
// The data files as the program finds them (beside its bin/ folder), and lettering made from
// their glyphs.

#include "model/lettering/CompressTable.h"
#include "model/lettering/EmbCompData.h"
#include "system/Paths.h"
#include "system/Utf16.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace datafiles_test {

inline std::filesystem::path DataFolder()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const auto paths = platform::Paths::fromEnvironment(program);
    return paths ? paths->dataFiles : std::filesystem::path();
}

inline std::u16string FontPath(const char* file)
{
    return platform::utf8ToUtf16((DataFolder() / file).string());
}

// The design and display size factors of a font's row, small, medium and large.
struct tagSizeRow {
    int design[3];
    int display[3];
};

struct tagGlyphText {
    std::vector<char16_t> codes;
    std::vector<int> sizes;
};

// Lettering of the glyphs, each at its size, laid out in one row; null when a glyph is missing
// or the text does not expand.
inline std::unique_ptr<CEmbCompData> Lettering(const CCompressTable& table, const tagGlyphText& text)
{
    auto lettering = std::make_unique<CEmbCompData>();
    for (std::size_t i = 0; i < text.codes.size(); ++i) {
        std::vector<BYTE> glyph;
        if (!table.ReadGlyph(text.codes[i], glyph))
            return nullptr;
        CEmbCompChar c;
        c.SetGlyphData(glyph);
        c.m_extraGap = 0;
        c.m_sizeFactor = text.sizes[i];
        lettering->m_chars.push_back(std::move(c));
    }
    if (!lettering->Expand())
        return nullptr;
    return lettering;
}

inline int HeightOf(const CEmbData& data)
{
    const RECT e = data.CalcExtents(0, FALSE, FALSE, 100);
    return e.top + e.bottom;
}

} // namespace datafiles_test
