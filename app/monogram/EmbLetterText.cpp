// The text of the monogram text control: fonts, characters in and out, the caret's colour.

#include "monogram/EmbLetter.h"

#include "monogram/LetterFonts.h"
#include "monogram/LetterHost.h"
#include "monogram/LetteringForDesign.h"
#include "model/lettering/EmbCompData.h"
#include "resources/StringIds.h"
#include "desktop/Strings.h"

namespace {

// Both the ASCII space and the ideographic space U+3000 are sized in millimetres by MakeChar.
bool IsSpace(char16_t ch) { return ch == u' ' || ch == u'\u3000'; }

// Null when the character counts differ, which makes EditBoth give up before either text is
// touched.
std::unique_ptr<CEmbCompData> CopyText(const CEmbCompData& text)
{
    auto copy = std::make_unique<CEmbCompData>();
    copy->Copy(text); // false for empty stitches; the characters are what counts
    if (copy->m_chars.size() != text.m_chars.size())
        return nullptr;
    return copy;
}

} // namespace

int CEmbLetter::GetCount() const { return int(m_display->m_chars.size()); }

// Affects only characters made afterwards: the text already typed is not rebuilt, and each
// character carries the font index it was made with.
void CEmbLetter::SetFont(int fontIndex)
{
    const std::filesystem::path folder = m_host.GetDataFilesFolder();
    const std::u16string_view file = LetterFontFile(fontIndex);
    if (!file.empty()) {
        m_glyphs.SetFontFile(DataFilePath(folder, file).u16string());
        m_fontIndex = fontIndex;
    }
    m_glyphs.SetKanjiFontFile(DataFilePath(folder, KANJI_FONT_FILE).u16string());
    m_kanjiFontIndex = LETTER_KANJI_FONT_INDEX;
}

bool CEmbLetter::GetFontName(int fontIndex, std::u16string& text)
{
    const UINT id = LetterFontNameId(fontIndex);
    text = id ? platform::loadString(id) : std::u16string();
    return !text.empty();
}

bool CEmbLetter::MakeChar(char16_t ch, const std::vector<BYTE>& glyph, bool design, int spaceSize, CEmbCompChar& c) const
{
    if (!c.SetGlyphData(glyph))
        return false;
    c.m_extraGap = LETTER_EXTRA_GAP;
    c.m_fontIndex = m_fontIndex;
    if (IsSpace(ch)) {
        // A space is spaceSize mm wide at every letter size; a glyph without an advance
        // cannot give it a size.
        const WORD advance = m_glyphs.GetGlyphSize(ch);
        if (advance == 0)
            return false;
        c.m_spaceFlag = 1;
        // The division drops the fraction: 9 mm with an advance of 400 gives 9000 / 400 = 22. The
        // design flag plays no part here, so a space gets the same factor in both texts.
        c.m_sizeFactor = int(spaceSize * 1000LL / advance);
        return true;
    }
    const int charClass = CCompressTable::GetCharClass(ch);
    // Kana and kanji take their size from the kanji font's row, although m_fontIndex above records
    // the stitch font for them too.
    const int row = (charClass == CHAR_CLASS_KANA || charClass == CHAR_CLASS_KANJI) ? m_kanjiFontIndex : m_fontIndex;
    c.m_sizeFactor = LetterSizeFactor(design ? LetterSizeTable::Design : LetterSizeTable::Display, row, m_sizeIndex);
    return true;
}

int CEmbLetter::InsertChar(int position, char16_t ch) { return InsertSized(position, ch, m_spaceSize); }

int CEmbLetter::InsertSized(int position, char16_t ch, int spaceSize)
{
    // A position equal to the count is valid and appends.
    if (position < 0 || position > GetCount())
        return -1;
    std::vector<BYTE> glyph;
    CEmbCompChar displayChar;
    CEmbCompChar designChar;
    const bool found = m_glyphs.ReadGlyph(ch, glyph);
    // The limit is told only for a character that has a glyph; one without gets the "not
    // converted" message even when the text is full.
    if (found && GetCount() >= LETTERING_MAX_CHARS) {
        ShowMessage(IDS_TOO_MANY_CHARACTERS, LETTERING_MAX_CHARS);
        return -1;
    }
    // Both characters are made before either text changes, so a failure on the second leaves
    // nothing half inserted.
    if (!found || !MakeChar(ch, glyph, false, spaceSize, displayChar) || !MakeChar(ch, glyph, true, spaceSize, designChar)) {
        ShowMessage(IDS_CHARACTER_NOT_CONVERTED, ch);
        return -1;
    }
    const bool laidOut = EditBoth([&](CEmbCompData& text, bool design) {
        text.m_chars.insert(text.m_chars.begin() + position, design ? designChar : displayChar);
    });
    // Unlike the refusals above, a failed layout shows no message; the caller sees only the -1.
    if (!laidOut)
        return -1;
    SetCaret(position + 1);
    invalidate();
    return position + 1;
}

bool CEmbLetter::EditBoth(const Edit& edit)
{
    std::unique_ptr<CEmbCompData> display = CopyText(*m_display);
    std::unique_ptr<CEmbCompData> design = CopyText(*m_design);
    if (!display || !design)
        return false;
    edit(*display, false);
    edit(*design, true);
    if (!ExpandPreview(*display) || !ExpandPreview(*design))
        return false;
    // The old objects die here, so a reference from GetDisplayLettering() or GetDesignLettering()
    // must not be kept across an edit.
    m_display = std::move(display);
    m_design = std::move(design);
    return true;
}

// Neither moves the caret nor reports a failed layout: the caller compares GetCount() before and
// after where it matters, and calls SetCaret itself.
void CEmbLetter::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    EditBoth([index](CEmbCompData& text, bool) { text.m_chars.erase(text.m_chars.begin() + index); });
}

void CEmbLetter::ClearLetters()
{
    for (CEmbCompData* text : {m_display.get(), m_design.get()}) {
        text->m_chars.clear();
        text->Expand();
    }
    // With no character left to colour, the caret is set directly instead of through SetCaret.
    m_caret = 0;
    invalidate();
}

// Only the screen text is coloured. After a removal m_caret can lie beyond the new end, hence the
// bounds test before the old block is reset. The reset comes first so that a call with the
// unchanged index still ends in the caret's colour.
void CEmbLetter::SetCaret(int index)
{
    index = std::clamp(index, 0, GetCount());
    const std::span<CLayerInfo> blocks = m_display->Layers();
    // After the last character there is no block to colour.
    if (m_caret >= 0 && std::size_t(m_caret) < blocks.size())
        blocks[std::size_t(m_caret)].m_paletteIndex = LETTER_PALETTE_TEXT;
    if (std::size_t(index) < blocks.size())
        blocks[std::size_t(index)].m_paletteIndex = LETTER_PALETTE_CARET;
    m_caret = index;
}
