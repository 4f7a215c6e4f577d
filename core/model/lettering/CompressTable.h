#pragma once
// The glyph index of the current stitch font and of the kanji font: classifies a character,
// maps it to the code its font stores it under and reads its glyph record.

#include "system/types.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CFontFile;

// One index entry as held in memory.
struct tagCompressIndex {
    std::uint16_t code = 0;
    std::uint16_t size = 0; // in 256-byte units
    std::uint32_t offset = 0; // in 2-byte units from the end of the index
};

// Where a glyph lies: the result of CCompressTable::FindGlyph.
struct tagGlyphRef {
    std::uint16_t code = 0; // as found in the index
    std::int16_t charClass = 0;
    std::uint32_t fileOffset = 0; // of the glyph record
    std::uint32_t byteSize = 0; // 256 x the entry's size
};

// Character classes of CCompressTable::GetCharClass.
constexpr int CHAR_CLASS_NONE = -1;
constexpr int CHAR_CLASS_LATIN = 0;
constexpr int CHAR_CLASS_EUROPEAN = 1;
constexpr int CHAR_CLASS_KANA = 2;
constexpr int CHAR_CLASS_KANJI = 3;
constexpr int CHAR_CLASS_CYRILLIC = 4;
constexpr int CHAR_CLASS_SPACE = 6;

// Stitch-font file layout.
constexpr std::uint64_t FONT_INDEX_OFFSET = 12;
constexpr std::uint64_t FONT_INDEX_ENTRY_SIZE = 6;
constexpr std::uint32_t FONT_GLYPH_UNIT = 256;

class CCompressTable {
public:
    CCompressTable() = default;
    virtual ~CCompressTable() = default;

    // Makes path the current stitch font and reads its index. Nothing happens for an empty
    // path, or for the current path (compared exactly) when its index was read whole; a file that
    // cannot be opened leaves path and index as they were.
    void SetFontFile(std::u16string_view path);
    // The same for the kanji font.
    void SetKanjiFontFile(std::u16string_view path);

    // Reads the index of an opened font; false when a read comes short, the entries read whole
    // kept and the rest zero.
    static bool ReadIndex(const CFontFile& file, std::vector<tagCompressIndex>& index);

    // Whether the character has a glyph, and where it lies.
    bool FindGlyph(char16_t ch, tagGlyphRef* ref) const;
    // The glyph record, 256 x size bytes; bytes beyond the end of the file read as zero.
    // False (and glyph empty) when there is no glyph or nothing of it could be read.
    bool ReadGlyph(char16_t ch, std::vector<BYTE>& glyph) const;
    // The glyph's advance; 0 when there is no glyph or its file cannot be read.
    WORD GetGlyphSize(char16_t ch) const;

    static int GetCharClass(char16_t ch);
    static const tagCompressIndex* SearchIndex(WORD key, std::span<const tagCompressIndex> entries);

    std::u16string_view GetFontFile() const { return m_fonts[FONT_STITCH].path; }
    std::u16string_view GetKanjiFontFile() const { return m_fonts[FONT_KANJI].path; }
    std::span<const tagCompressIndex> GetIndex() const { return m_fonts[FONT_STITCH].index; }
    std::span<const tagCompressIndex> GetKanjiIndex() const { return m_fonts[FONT_KANJI].index; }

private:
    // Slot 1 is used by no operation.
    enum { FONT_STITCH = 0, FONT_UNUSED = 1, FONT_KANJI = 2, FONT_SLOTS = 3 };

    struct tagFont {
        std::u16string path;
        std::vector<tagCompressIndex> index;
        bool indexRead = false; // the last load of path read its index whole
    };

    void SetFile(int slot, std::u16string_view path);
    // The font slot a character class is looked up in, or -1.
    static int SlotOfClass(int charClass);
    // Opens the font file that holds a found glyph.
    bool OpenGlyphFile(const tagGlyphRef& ref, CFontFile& file) const;

    tagFont m_fonts[FONT_SLOTS];
};
