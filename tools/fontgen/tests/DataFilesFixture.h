#pragma once
// The data files as the program finds them (beside its bin/ folder), and lettering made from
// their glyphs.

#include "LetteringText.h"
#include "model/lettering/CompressTable.h"
#include "model/lettering/EmbCompData.h"
#include "system/Utf16.h"
#include "testing/BuiltDataFiles.h"

#include <filesystem>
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

inline int HeightOf(const CEmbData& data)
{
    const RECT e = data.CalcExtents(0, FALSE, FALSE, 100);
    return e.top + e.bottom;
}

} // namespace datafiles_test
