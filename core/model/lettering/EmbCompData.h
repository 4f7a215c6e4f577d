#pragma once
// A lettering object: stitch data made from text. It holds its characters with their glyph
// data and the parameters of their layout, and makes its stitches again through the lettering
// engine whenever its scale, arc or spacing changes.

#include "model/color/ColorData.h"
#include "model/lettering/EmbCompChar.h"
#include "model/stitch/EmbData.h"
#include "system/types.h"

#include <cstdint>
#include <span>
#include <vector>

struct tagExpandParam;
struct tagLetteringRecord;

constexpr int LETTERING_MAX_CHARS = 80; // characters laid out; more may be held
constexpr int LETTERING_KIND_TEXT = 0; // text from the monogram text control
constexpr int LETTERING_KIND_TWO_LETTERS = 1;
constexpr int LETTERING_KIND_THREE_LETTERS = 2;
constexpr int LETTERING_KIND_BLOCK_TYPE_17 = 3; // its colour block gets BLOCK_TYPE_LETTERING
constexpr int LETTERING_LINE_MODE_TWO_LINES = 1; // for the monogram kinds only
constexpr int LETTERING_ARC_MIN = -10;
constexpr int LETTERING_ARC_MAX = 20;
constexpr int LETTERING_ARC_DEGREES = 36; // the text spans arc x 36 degrees of its circle
constexpr int LETTERING_SPACING_MIN = 0;
constexpr int LETTERING_SPACING_MAX = 200;
constexpr int LETTERING_LAYOUT_COLUMN_FIRST = 17; // layouts 17..32 set the text in a column
constexpr int LETTERING_LAYOUT_COLUMN_LAST = 32;
constexpr int LETTERING_LAYOUT_ARC_FIRST = 33; // layouts 33..40 set it on an arc
constexpr int LETTERING_LAYOUT_ARC_LAST = 40;
constexpr int LETTERING_LAYOUT_ARC_OUTSIDE = 33; // arc > 0
constexpr int LETTERING_LAYOUT_ARC_INSIDE = 37; // arc < 0
constexpr int LETTERING_PALETTE_CUSTOM = -1; // the custom thread is used
constexpr int LETTERING_PALETTE_LAST = 78; // the last row of the built-in palette
// A custom thread of this maker with number 0, read from a file, is numbered 9999.
constexpr BYTE LETTERING_MAKER_RENUMBERED = 10;
constexpr std::int32_t LETTERING_RENUMBERED_THREAD = 9999;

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
    // Stores the scale and makes the stitches at it; a scale at which the text cannot be laid
    // out leaves scale, parameters and stitches as they were.
    void SetScale(int percent) override;
    // Text only: the arc clamped to -10..20 (with its layout and start angle), the spacing to
    // 0..200, then the stitches made again; a change that cannot be laid out is undone.
    void SetArcSpacing(int arc, int spacing) override;
    bool IsCompData() const override;
    CEmbCompData* AsCompData() override;
    bool GetPaletteIndex(int* index) const override;
    bool GetCustomThread(tagColorData* thread) const override;

    // The parameters' defaults; removes every character.
    void Init();
    // The parameters and characters (with copies of their glyph data), then the stitch data.
    bool Copy(const CEmbCompData& src);
    // The parameters of a lettering record; the reader adds the characters. Values that the
    // setters clamp are clamped: arc and spacing as SetArcSpacing does, a palette index
    // outside -1..78 becomes 0 ("Any"). False for a null record.
    bool SetParams(const tagLetteringRecord* record);

    // Makes the stitches from the first 80 characters: one colour block, separators between
    // the glyphs. Without characters the stitch data is cleared. False when the engine or the
    // validation of its words fails; the stitch data then stays as it was.
    bool Expand();
    // The radius at which the text spans arc x 36 degrees, measured on its straight layout.
    // Only for text with characters and an arc other than 0.
    void CalcArcRadius();
    // The engine's words as this object's words, without the jumps of length 0 (but for a
    // leading one); up to and including the end command. False when they cannot be allocated.
    bool CopyWithoutEmptyJumps(std::span<const WORD> words);
    // Drops every separator with the word after it.
    void RemoveSeparators();
    // Every separator becomes a colour change, each block a copy of block 0: the previews of
    // the text controls draw each glyph as a block of its own.
    void SeparatorsToColorChanges();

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
    // What a regeneration may change, kept to put back when it fails.
    struct tagLayoutState {
        int scale;
        double xScale, yScale;
        double arcRadius;
        double startAngle;
        std::int32_t layoutId;
        std::int32_t arc;
        std::int32_t spacing;
    };

    void SetDefaults();
    tagLayoutState SaveLayout() const;
    void RestoreLayout(const tagLayoutState& state);
    // Arc radius, stitches, re-centring about the node's centre; on failure state comes back
    // and the stitches are untouched.
    void Regenerate(const tagLayoutState& state);
    bool IsTwoLineMode() const;
    void FillParams(tagExpandParam& param, std::int32_t layoutId, double startAngle) const;
    CLayerInfo MakeBlock() const;
};
