/*
 * Builds the complete set of data files in one run, turning stroke fonts from the source folder
 * into stitch fonts in the output folder. WriteDataFiles sets the order and owns the one
 * HersheyFonts cache that the text, monogram and kanji steps share, so a source used by several
 * fonts is parsed once. A text font's glyphs pass through LettersOf, an optional slant and
 * BuildTextFont before their bytes reach WriteFile. A failure throws and ends the run, and the
 * files written before it stay in place.
 */
#include "DataFiles.h"

#include "CyrillicLetters.h"
#include "FileOutput.h"
#include "FontCatalogue.h"
#include "GlyphComposition.h"
#include "HersheyLicence.h"
#include "KanjiFont.h"
#include "MonogramFonts.h"
#include "PatternFonts.h"
#include "TextFont.h"
#include "ThreadChart.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fontgen {

namespace {

class HersheyFonts {
public:
    explicit HersheyFonts(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // Parses a font at its first request and keeps it. The returned reference stays valid while
    // other fonts load, because a std::map does not move its elements on insertion; LettersOf
    // depends on this when it passes two fonts in one call.
    const std::vector<SourceGlyph>& Get(const std::string& name)
    {
        auto found = m_fonts.find(name);
        if (found != m_fonts.end())
            return found->second;
        auto font = ReadHersheyFont(m_folder / (name + ".jhf"));
        if (!font)
            throw std::runtime_error("cannot read " + (m_folder / (name + ".jhf")).string());
        return m_fonts.emplace(name, std::move(*font)).first->second;
    }

private:
    std::filesystem::path m_folder;
    std::map<std::string, std::vector<SourceGlyph>> m_fonts;
};

// The array reference fixes the page length at 44, so a table of another length does not compile
// here.
bool IsIn(char16_t code, const char16_t (&page)[44])
{
    for (const char16_t c : page) {
        if (c == code)
            return true;
    }
    return false;
}

GlyphSet LettersOf(const tagTextFontEntry& font, HersheyFonts& sources)
{
    // Cyrillic entries draw on two sources and return before the filter below, which applies to
    // the Latin sets alone.
    if (font.charSet == CharSet::Cyrillic)
        return CyrillicLetters(sources.Get("cyrillic"), sources.Get(font.source));
    GlyphSet letters = LatinLetters(sources.Get(font.source));
    for (auto it = letters.begin(); it != letters.end();) {
        const char16_t c = it->first;
        const bool small = (c >= u'a' && c <= u'z') || IsIn(c, LATIN_SMALL_PAGE);
        const bool accented = IsIn(c, LATIN_CAPITALS_PAGE) || IsIn(c, LATIN_SMALL_PAGE);
        // Capitals loses 'a' to 'z' and the small page; Plain loses both pages but keeps 'a' to
        // 'z'.
        const bool dropped = (font.charSet == CharSet::Capitals && small) || (font.charSet == CharSet::Plain && accented);
        // Erasing invalidates the iterator, so the loop continues from the one that erase returns.
        it = dropped ? letters.erase(it) : std::next(it);
    }
    return letters;
}

void WriteTextFonts(const tagDataFilesPaths& paths, HersheyFonts& sources)
{
    for (const tagTextFontEntry& font : TextFonts()) {
        GlyphSet letters = LettersOf(font, sources);
        // The slant works in source units about the source base line, so it has to come before
        // BuildTextFont.
        if (font.slant != 0) {
            for (auto& [code, glyph] : letters)
                glyph = Slanted(glyph, font.slant);
        }
        tagTextFontParams params;
        params.style = font.style;
        params.capital = font.capital;
        params.monospaced = font.monospaced;
        params.complex = IsComplexSource(font.source);
        WriteFile(paths.output / font.file, stitchfont::stitchFontBytes(BuildTextFont(letters, params)));
    }
}

void WriteMonogramFonts(const tagDataFilesPaths& paths, HersheyFonts& sources)
{
    const auto& latin = sources.Get("futural");
    WriteFile(paths.output / "TwoLetters.uni", stitchfont::stitchFontBytes(BuildMonogramFont(latin, false)));
    WriteFile(paths.output / "ThreeLetters.uni", stitchfont::stitchFontBytes(BuildMonogramFont(latin, true)));
}

void WriteLicence(const tagDataFilesPaths& paths)
{
    // If the file does not open, the text stays empty and no paragraph is found, so both failures
    // reach the same exception below.
    std::ifstream in(paths.copyright, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto licence = HersheyLicence(text.str());
    if (!in.is_open() || !licence)
        throw std::runtime_error("no hershey-license paragraph in " + paths.copyright.string());
    WriteFile(paths.output / "HERSHEY-FONTS.txt",
        "The stitch fonts in this folder are made from the Hershey fonts, under this licence:\n\n" + *licence);
}

} // namespace

void WriteDataFiles(const tagDataFilesPaths& paths)
{
    // Opening a file for writing does not create its folder, so this comes first; an existing
    // folder is no error.
    std::filesystem::create_directories(paths.output);
    HersheyFonts sources(paths.hersheyFolder);
    WriteTextFonts(paths, sources);
    WriteMonogramFonts(paths, sources);
    WriteFile(paths.output / "Border.uni", stitchfont::stitchFontBytes(BuildBorderFont()));
    WriteFile(paths.output / "NormalSew.uni", stitchfont::stitchFontBytes(BuildNormalSewFont()));
    WriteFile(paths.output / "minchou.knj", stitchfont::stitchFontBytes(BuildKanjiFont(sources.Get("japanese"))));
    WriteLicence(paths);
    WriteFile(paths.output / "Sorvel Polyester.tch", PaletteThreadChart());
}

} // namespace fontgen
