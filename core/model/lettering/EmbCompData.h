#pragma once
// A lettering object: stitch data made from text. It holds its characters with their glyph
// data and the parameters of their layout.

#include "model/color/ColorData.h"
#include "model/stitch/EmbData.h"
#include "system/types.h"

#include <cstdint>
#include <span>
#include <vector>

constexpr int LETTERING_MAX_CHARS = 80; // characters laid out; more may be held
constexpr int LETTERING_KIND_TEXT = 0; // text from the monogram text control
constexpr int LETTERING_KIND_TWO_LETTERS = 1;
constexpr int LETTERING_KIND_THREE_LETTERS = 2;
constexpr int LETTERING_KIND_BLOCK_TYPE_17 = 3; // its colour block gets BLOCK_TYPE_LETTERING
constexpr int LETTERING_ARC_MIN = -10;
constexpr int LETTERING_ARC_MAX = 20;
constexpr int LETTERING_SPACING_MIN = 0;
constexpr int LETTERING_SPACING_MAX = 200;
constexpr int LETTERING_LAYOUT_COLUMN_FIRST = 17; // layouts 17..32 set the text in a column
constexpr int LETTERING_LAYOUT_COLUMN_LAST = 32;
constexpr int LETTERING_LAYOUT_ARC_FIRST = 33; // layouts 33..40 set it on an arc
constexpr int LETTERING_LAYOUT_ARC_LAST = 40;
constexpr int LETTERING_LAYOUT_ARC_OUTSIDE = 33; // arc > 0
constexpr int LETTERING_LAYOUT_ARC_INSIDE = 37; // arc < 0
constexpr int LETTERING_PALETTE_CUSTOM = -1; // the custom thread is used

// One character and its glyph record as read from the stitch font.
class CEmbCompChar {
public:
    CEmbCompChar() = default;
    // Copies the glyph data into a buffer of its own; when that cannot be allocated the copy
    // has no glyph data.
    CEmbCompChar(const CEmbCompChar& src);
    CEmbCompChar& operator=(const CEmbCompChar& src);
    CEmbCompChar(CEmbCompChar&&) noexcept = default;
    CEmbCompChar& operator=(CEmbCompChar&&) noexcept = default;
    virtual ~CEmbCompChar() = default;

    std::span<const BYTE> GlyphData() const { return m_glyph; }
    std::uint32_t GlyphSize() const { return std::uint32_t(m_glyph.size()); }
    // A copy of the glyph record; false (and no glyph data) when it cannot be allocated.
    bool SetGlyphData(std::span<const BYTE> glyph);

    std::int32_t m_extraGap = 10; // after this glyph on the first line, 0.1 mm
    std::int32_t m_sizeFactor = 100; // per cent of the font's own size
    std::int32_t m_fontIndex = -1; // as the text control numbers its fonts; not stored in files
    BYTE m_spaceFlag = 0; // a space character; not stored in files

private:
    std::vector<BYTE> m_glyph;
};

class CEmbCompData : public CEmbData {
public:
    CEmbCompData();
    ~CEmbCompData() override;

    void ScaleBy(int delta) override;
    bool ArcBy(int delta) override;
    bool SpacingBy(int delta) override;
    bool IsArcLayout() const override;
    bool CanArc() const override;
    bool GetArcSpacing(int* arc, int* spacing) const override;
    void SetScale(int percent) override;
    bool IsCompData() const override;
    CEmbCompData* AsCompData() override;
    bool GetPaletteIndex(int* index) const override;
    bool GetCustomThread(tagColorData* thread) const override;

    // The parameters' defaults; removes every character.
    void Init();
    // The parameters and characters (with copies of their glyph data), then the stitch data.
    bool Copy(const CEmbCompData& src);

    std::int32_t m_layoutId = 1;
    double m_gapFactor = 1.0;
    double m_arcRadius = 0;
    double m_startAngle = 0; // 0, or pi for a negative arc
    double m_xScale = 1.0; // node scale / 100
    double m_yScale = 1.0;
    std::int32_t m_directionX = 1;
    std::int32_t m_directionY = 0;
    double m_satinSpacing = 4.0;
    std::int32_t m_spacing = 0; // 0..200
    std::int32_t m_paletteIndex = 1; // or LETTERING_PALETTE_CUSTOM
    tagColorData m_customThread;
    std::vector<CEmbCompChar> m_chars;
    std::int32_t m_kind = LETTERING_KIND_TEXT;
    std::int32_t m_lineMode = 0; // 1: two lines, for kinds 1 and 2 only
    std::int32_t m_savedLayoutId = 1; // the straight layout for arc 0
    std::int32_t m_arc = 0; // -10..20

private:
    void SetDefaults();
};
