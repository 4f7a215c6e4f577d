/*
 * Draws stitch-font glyphs into images, either as a grid of one font's whole index or as a column
 * of sample lines from several fonts. Both ways load a glyph table with Font, have MakeLettering
 * or MakeMonogram build expanded lettering, and place its origin on the surface with DrawAt. The
 * grid scales each glyph down to its cell, while the sample measures its lines before it creates
 * the surface. Lettering that cannot be made is skipped, which leaves an empty cell in the grid
 * and takes no room in the sample.
 */
#include "FontSheet.h"

#include "LetteringText.h"
#include "desktop/ImageSurface.h"
#include "model/draw/DrawCtrl.h"
#include "model/lettering/GlyphRecord.h"
#include "system/CodePage.h"
#include "system/Utf16.h"

#include <algorithm>
#include <vector>

namespace fontsheet {

namespace {

constexpr int ZOOM = 100;
constexpr int COLUMNS = 16;
constexpr int CELL_PIXELS = 72;
// At 96 dpi and 254 units to the inch this is about 53 pixels, which leaves some of the 72-pixel
// cell free around the glyph.
constexpr int CELL_UNITS = 140; // of a glyph's height or advance, whichever is larger
constexpr int MARGIN_PIXELS = 12;
constexpr int SAMPLE_WIDTH = 900;
constexpr int LINE_GAP_PIXELS = 16;

// The kanji font keys its glyphs by their code page 932 codes, the stitch fonts by character.
bool IsKanjiFont(const std::filesystem::path& path) { return path.extension() == ".knj"; }

CCompressTable Font(const std::filesystem::path& path)
{
    CCompressTable font;
    if (IsKanjiFont(path))
        font.SetKanjiFontFile(platform::utf8ToUtf16(path.string()));
    else
        font.SetFontFile(platform::utf8ToUtf16(path.string()));
    return font;
}

// Gives 0 when a kanji code does not convert to exactly one UTF-16 unit.
char16_t CharacterOf(WORD code, bool kanji)
{
    if (!kanji || code < 0x100)
        return char16_t(code);
    // The high byte is the lead byte and goes first: 0x88EA becomes the bytes 88 EA, which is
    // U+4E00.
    const char bytes[2] = { char(code >> 8), char(code) };
    const auto text = platform::toUtf16(platform::CODE_PAGE_JAPANESE, std::string_view(bytes, 2), platform::Conversion::Strict);
    return text && text->size() == 1 ? (*text)[0] : 0;
}

// Draws the lettering with its pen position at a device point.
void DrawAt(platform::ImageSurface& surface, const CEmbData& lettering, POINT device)
{
    surface.setMappingMode(platform::MappingMode::Metric);
    surface.setWindowOrigin({ 0, 0 });
    // With the window origin at zero, the lettering's own origin falls on this device pixel. Both
    // origins are set on every call because one surface takes many letterings.
    surface.setViewportOrigin(device);
    CDrawCtrl draw;
    draw.DrawData(lettering, surface, ZOOM);
}

// Device pixels of a height in design units.
int Pixels(int units) { return units * platform::SCREEN_DPI / platform::METRIC_UNITS_PER_INCH; }

struct tagSampleLine {
    const char* font;
    std::u16string text;
    int size;
    int extraGap;
    bool monogram = false;
};

// The size at which a glyph fills a cell of the sheet.
int CellSize(const CCompressTable& font, char16_t c)
{
    std::vector<BYTE> record;
    tagGlyphHeader header;
    // The size hardly matters for a glyph that cannot be read, since MakeLettering reads it again
    // and gives null.
    if (!font.ReadGlyph(c, record) || !ReadGlyphHeader(record, header))
        return 100;
    // The 1 keeps the division below from dividing by zero when a glyph has neither height nor
    // advance.
    const int reach = std::max<int>({ header.height, header.advance, 1 });
    // Glyphs are made smaller but not larger: a reach of 200 gives 70 per cent, and a reach of 100
    // would give 140 but stays at 100.
    return std::clamp(100 * CELL_UNITS / reach, 1, 100);
}

} // namespace

QImage FontSheet(const std::filesystem::path& path)
{
    const CCompressTable font = Font(path);
    const bool kanji = IsKanjiFont(path);
    const auto index = kanji ? font.GetKanjiIndex() : font.GetIndex();
    // Rounds up, so 17 glyphs take two rows, and an empty font still gets one.
    const int rows = std::max<int>(1, int((index.size() + COLUMNS - 1) / COLUMNS));
    platform::ImageSurface surface(COLUMNS * CELL_PIXELS + 2 * MARGIN_PIXELS, rows * CELL_PIXELS + 2 * MARGIN_PIXELS);
    for (std::size_t i = 0; i < index.size(); ++i) {
        const char16_t c = CharacterOf(index[i].code, kanji);
        const auto lettering = MakeLettering(font, std::u16string(1, c), CellSize(font, c), 0);
        if (!lettering)
            continue;
        const int column = int(i % COLUMNS), row = int(i / COLUMNS);
        DrawAt(surface, *lettering,
            { MARGIN_PIXELS + column * CELL_PIXELS + CELL_PIXELS / 6, MARGIN_PIXELS + (row + 1) * CELL_PIXELS - CELL_PIXELS / 4 });
    }
    return surface.image();
}

QImage LetteringSample(const std::filesystem::path& dataFiles)
{
    std::u16string borders;
    for (char16_t i = 0; i < 10; ++i)
        borders.push_back(char16_t(0x1A00 + i * 4));
    const tagSampleLine lines[] = {
        { "Gothic.uni", u"Gothic Ål Øre 123", 130, 10 },
        { "Script.uni", u"Script Lettering", 126, 0 },
        { "MicroGothic.uni", u"Micro Gothic 90%", 90, 10 },
        { "Hollowblock.uni", u"HOLLOWBLOCK", 127, 10 },
        { "mssans.uni", u"Шрифт Ёлка", 127, 10 },
        { "Border.uni", borders, 181, 10 },
        { "ThreeLetters.uni", u"\u0841A\u0802\u0823", 100, 0, true },
    };
    std::vector<std::unique_ptr<CEmbCompData>> letterings;
    int height = MARGIN_PIXELS;
    for (const tagSampleLine& line : lines) {
        const CCompressTable font = Font(dataFiles / line.font);
        auto lettering = line.monogram ? MakeMonogram(font, line.text, LETTERING_KIND_THREE_LETTERS, -300)
                                        : MakeLettering(font, line.text, line.size, line.extraGap);
        if (lettering) {
            const RECT e = lettering->CalcExtents(0, FALSE, FALSE, 100);
            // This sum must match the step added to top in the drawing loop, or the lines will not
            // fit the surface.
            height += Pixels(e.top + e.bottom) + LINE_GAP_PIXELS;
        }
        letterings.push_back(std::move(lettering));
    }
    platform::ImageSurface surface(SAMPLE_WIDTH, height + MARGIN_PIXELS);
    int top = MARGIN_PIXELS;
    for (const auto& lettering : letterings) {
        if (!lettering)
            continue;
        // The extents reach from the lettering's origin, its first pen position.
        const RECT e = lettering->CalcExtents(0, FALSE, FALSE, 100);
        // Adding the left and top extents moves the origin inwards, so the drawing's left edge
        // meets the margin and its upper edge meets top.
        DrawAt(surface, *lettering, { MARGIN_PIXELS + Pixels(e.left), top + Pixels(e.top) });
        top += Pixels(e.top + e.bottom) + LINE_GAP_PIXELS;
    }
    return surface.image();
}

} // namespace fontsheet
