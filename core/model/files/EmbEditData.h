#pragma once
// One editable part of a design file: a placed design or lettering object, kept as the raw
// block the file holds, with its placement.

#include "system/types.h"

#include <cstdint>
#include <vector>

constexpr std::int32_t EDIT_KIND_STITCH = 0; // the raw block is a stitch image
constexpr std::int32_t EDIT_KIND_LETTER = 1; // the raw block is a lettering record

class CEmbEditData {
public:
    virtual ~CEmbEditData() = default;

    std::int32_t m_kind = EDIT_KIND_STITCH;
    std::uint32_t m_rawSize = 0; // as recorded in the file
    std::int32_t m_x = 0; // centre of the node, 0.1 mm from the hoop centre
    std::int32_t m_y = 0;
    std::int32_t m_scale = 100; // per cent
    std::int32_t m_angle = 0; // degrees
    BOOL m_flipH = FALSE;
    BOOL m_flipV = FALSE;
    BYTE m_positionFlag = 0; // 1 for the lower embedded design of a svd file
    std::vector<std::uint8_t> m_raw;
};
