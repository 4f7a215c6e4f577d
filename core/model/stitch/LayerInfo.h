#pragma once
// One colour block of a design: its thread and where it begins in the stitch words.

#include "model/color/ColorData.h"
#include "system/types.h"

#include <cstdint>
#include <string>

constexpr int BLOCK_TYPE_NORMAL = 13;
constexpr int BLOCK_TYPE_LETTERING = 17; // lettering of kind 3; carried through files unchanged

class CLayerInfo {
public:
    CLayerInfo() = default;
    CLayerInfo(const CLayerInfo&) = default;
    CLayerInfo& operator=(const CLayerInfo&) = default;
    virtual ~CLayerInfo() = default;

    // A palette index outside 0..78 (it may come from a file) is looked up as row 0, "Any".
    COLORREF GetColor(BOOL paletteOnly) const;
    std::u16string GetColorName() const;
    int GetThreadNumber() const;
    // The display name of the custom thread's maker (ids 1..36), else empty.
    std::u16string GetMakerName() const;
    BYTE GetMakerId() const;

    std::int32_t m_paletteIndex = 0;
    std::int32_t m_blockType = BLOCK_TYPE_NORMAL;
    bool m_custom = false;
    tagColorData m_customThread;
    std::int32_t m_firstWord = 0;
    std::int32_t m_startX = 0;
    std::int32_t m_startY = 0;
};
