#include "model/lettering/CompressTable.h"

#include "model/lettering/FontFile.h"
#include "model/lettering/GlyphRecord.h"
#include "model/lettering/WideCharToByteCode.h"
#include "model/lettering/WidthFolding.h"
#include "system/ByteReader.h"
#include "system/CodePage.h"
#include "system/Utf16.h"

#include <filesystem>

namespace {

struct tagClassRange {
    char16_t first;
    char16_t last;
    int charClass;
};

// Searched in order; the first range that holds the character gives its class.
constexpr tagClassRange g_CharClasses[] = {
    { 0x3000, 0x3000, CHAR_CLASS_SPACE },
    { 0x0020, 0x007E, CHAR_CLASS_LATIN },
    { 0x2016, 0x2016, CHAR_CLASS_LATIN },
    { 0x2018, 0x2019, CHAR_CLASS_LATIN },
    { 0x0080, 0x03FF, CHAR_CLASS_EUROPEAN },
    { 0x1E9E, 0x1E9E, CHAR_CLASS_EUROPEAN },
    { 0x0401, 0x0451, CHAR_CLASS_CYRILLIC },
    { 0x2010, 0x2010, CHAR_CLASS_CYRILLIC },
    { 0x3000, 0x301C, CHAR_CLASS_KANA },
    { 0x3041, 0x3093, CHAR_CLASS_KANA },
    { 0x30A1, 0x30F6, CHAR_CLASS_KANA },
    { 0x4E00, 0x9FA0, CHAR_CLASS_KANJI },
    { 0xF440, 0xFF00, CHAR_CLASS_KANJI },
    { 0xFF01, 0xFF5D, CHAR_CLASS_LATIN },
    { 0xFF61, 0xFF9F, CHAR_CLASS_KANA },
    { 0x0801, 0x081A, CHAR_CLASS_LATIN }, // middle letter forms of the monogram fonts
    { 0x0821, 0x083A, CHAR_CLASS_LATIN }, // right letter forms
    { 0x0841, 0x0844, CHAR_CLASS_LATIN }, // monogram frames
    { 0x1A00, 0x1CFF, CHAR_CLASS_LATIN }, // pattern glyphs
};

struct tagKanjiSubstitution {
    WORD codePage932; // the character's code in code page 932; not used by the search
    char16_t character;
    WORD fontCode;
};

// Kanji that the kanji font keeps under codes of its own. The search stops at the first match,
// so the second U+FA1A row never applies.
constexpr tagKanjiSubstitution g_KanjiSubstitutions[] = {
    { 0xFA5D, 0x891C, 0xF44E }, { 0xFA5E, 0x9348, 0xF44C }, { 0xFA67, 0x5F45, 0xF553 },
    { 0xFA94, 0x54FF, 0xF458 }, { 0xFA9B, 0xFA0F, 0xF44D }, { 0xFAB1, 0xFA11, 0xF478 },
    { 0xFABA, 0x5FB7, 0xF54F }, { 0xFABB, 0x5F0E, 0xF567 }, { 0xFAD0, 0x663B, 0xF4A1 },
    { 0xFAE1, 0x6766, 0xF4D9 }, { 0xFAE3, 0x6852, 0xF4E6 }, { 0xFAE5, 0x6801, 0xF594 },
    { 0xFAF0, 0x6A73, 0xF559 }, { 0xFB43, 0x6DF8, 0xF4DC }, { 0xFB4D, 0x6FF5, 0xF566 },
    { 0xFB50, 0x7028, 0xF58F }, { 0xFB53, 0x710F, 0xF491 }, { 0xFB5E, 0xFA1A, 0xF4FD },
    { 0xFB61, 0x73C9, 0xF568 }, { 0xFB77, 0x52AF, 0xF4C2 }, { 0xFB79, 0x784E, 0xF48E },
    { 0xFB80, 0xFA1A, 0xF4C5 }, { 0xFB90, 0x7F47, 0xF4F1 }, { 0xFBCE, 0x9278, 0xF4A7 },
    { 0xFBFC, 0x9AD9, 0xF4A5 }, { 0xFC4B, 0x9ED1, 0xF4AA },
};

// Characters that the kanji font keys by themselves rather than by their double-byte code.
constexpr char16_t KANJI_OWN_CODES_FIRST = 0xF440;
constexpr char16_t KANJI_OWN_CODES_LAST = 0xFF00;

char16_t SubstituteKanji(char16_t ch)
{
    for (const auto& row : g_KanjiSubstitutions) {
        if (row.character == ch)
            return row.fontCode;
    }
    return ch;
}

std::filesystem::path NativePath(std::u16string_view path)
{
    return std::filesystem::path(platform::utf16ToUtf8(path));
}

} // namespace

void CCompressTable::SetFontFile(std::u16string_view path)
{
    SetFile(FONT_STITCH, path);
}

void CCompressTable::SetKanjiFontFile(std::u16string_view path)
{
    SetFile(FONT_KANJI, path);
}

void CCompressTable::SetFile(int slot, std::u16string_view path)
{
    tagFont& font = m_fonts[slot];
    if (path.empty())
        return;
    // Paths compare exactly: names that differ in case are two files here. A path whose last
    // load failed is read again.
    if (font.indexRead && path == font.path)
        return;
    CFontFile file;
    if (!file.Open(NativePath(path)))
        return;
    font.path = path;
    font.indexRead = ReadIndex(file, font.index);
}

bool CCompressTable::ReadIndex(const CFontFile& file, std::vector<tagCompressIndex>& index)
{
    index.clear();
    BYTE countBytes[2] = {};
    if (file.ReadAt(0, countBytes) != sizeof countBytes)
        return false;
    const std::size_t count = std::size_t(countBytes[0] | countBytes[1] << 8);
    std::vector<BYTE> entries(count * FONT_INDEX_ENTRY_SIZE);
    const std::size_t bytesRead = file.ReadAt(FONT_INDEX_OFFSET, entries);
    // A file shorter than its index keeps the entries read whole; the others stay zero.
    index.resize(count);
    platform::ByteReader reader(std::span<const BYTE>(entries).first(bytesRead));
    for (std::size_t i = 0; i < bytesRead / FONT_INDEX_ENTRY_SIZE; ++i) {
        tagCompressIndex& entry = index[i];
        entry.code = reader.readU16();
        const std::uint32_t low = reader.readU16();
        const std::uint32_t high = reader.readU8();
        entry.offset = low | high << 16;
        entry.size = reader.readU8();
    }
    return bytesRead == entries.size();
}

int CCompressTable::GetCharClass(char16_t ch)
{
    for (const auto& range : g_CharClasses) {
        if (ch >= range.first && ch <= range.last)
            return range.charClass;
    }
    return CHAR_CLASS_NONE;
}

int CCompressTable::SlotOfClass(int charClass)
{
    switch (charClass) {
    case CHAR_CLASS_LATIN:
    case CHAR_CLASS_EUROPEAN:
    case CHAR_CLASS_CYRILLIC:
    case CHAR_CLASS_SPACE:
        return FONT_STITCH;
    case CHAR_CLASS_KANA:
    case CHAR_CLASS_KANJI:
        return FONT_KANJI;
    default:
        return -1;
    }
}

const tagCompressIndex* CCompressTable::SearchIndex(WORD key, std::span<const tagCompressIndex> entries)
{
    std::size_t low = 0;
    std::size_t high = entries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low - 1) / 2; // the lower middle
        const WORD code = entries[middle].code;
        if (key == code)
            return &entries[middle];
        if (key < code)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

bool CCompressTable::FindGlyph(char16_t ch, tagGlyphRef* ref) const
{
    if (ch == u'\'')
        ch = 0x2019;
    const int charClass = ch == u' ' ? CHAR_CLASS_SPACE : GetCharClass(ch);
    ch = FoldWidth(SubstituteKanji(ch));

    const int slot = SlotOfClass(charClass);
    if (slot < 0)
        return false;
    const std::vector<tagCompressIndex>& index = m_fonts[slot].index;
    if (index.empty())
        return false;

    WORD key = ch;
    // The kanji font is keyed by the double-byte code, whatever the system's code page.
    if (slot == FONT_KANJI && (ch < KANJI_OWN_CODES_FIRST || ch > KANJI_OWN_CODES_LAST))
        key = WideCharToByteCode(ch, platform::CODE_PAGE_JAPANESE);
    const tagCompressIndex* entry = SearchIndex(key, index);
    if (!entry)
        return false;

    if (ref) {
        ref->code = entry->code;
        ref->charClass = std::int16_t(charClass);
        ref->fileOffset = std::uint32_t(FONT_INDEX_OFFSET + FONT_INDEX_ENTRY_SIZE * index.size()
            + 2 * std::uint64_t(entry->offset));
        ref->byteSize = FONT_GLYPH_UNIT * entry->size;
    }
    return true;
}

bool CCompressTable::OpenGlyphFile(const tagGlyphRef& ref, CFontFile& file) const
{
    const int slot = SlotOfClass(ref.charClass);
    return slot >= 0 && file.Open(NativePath(m_fonts[slot].path));
}

bool CCompressTable::ReadGlyph(char16_t ch, std::vector<BYTE>& glyph) const
{
    glyph.clear();
    tagGlyphRef ref;
    CFontFile file;
    if (!FindGlyph(ch, &ref) || ref.byteSize == 0 || !OpenGlyphFile(ref, file))
        return false;
    // Zero-filled, so that a last record cut short by the end of the file reads as zeros.
    std::vector<BYTE> bytes(ref.byteSize);
    if (file.ReadAt(ref.fileOffset, bytes) == 0)
        return false;
    glyph = std::move(bytes);
    return true;
}

WORD CCompressTable::GetGlyphSize(char16_t ch) const
{
    tagGlyphRef ref;
    CFontFile file;
    if (!FindGlyph(ch, &ref) || !OpenGlyphFile(ref, file))
        return 0;
    BYTE advance[2] = {};
    if (file.ReadAt(std::uint64_t(ref.fileOffset) + GLYPH_OFFSET_ADVANCE, advance) != sizeof advance)
        return 0;
    return WORD(advance[0] | advance[1] << 8);
}
