#pragma once
// The item data of a design node list row.

#include "desktop/ImageSurface.h"
#include "desktop/ListModel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CEmbNode;

struct tagEmbListItem final : platform::ListItemData {
    std::int32_t m_order = 0; // the node's list position + 1; 0 sorts last
    std::int32_t m_subIndex = 0; // the colour list's block number
    std::int32_t m_thumbnailWidth = 0; // pixels
    std::int32_t m_thumbnailHeight = 0;
    std::unique_ptr<platform::ImageSurface> m_thumbnail;
    CEmbNode* m_node = nullptr; // not owned
    std::array<std::u16string, 4> m_texts; // the fourth is drawn only when not empty
};
