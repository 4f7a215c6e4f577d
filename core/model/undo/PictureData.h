#pragma once
// A document's background picture: its JPEG bytes and the two values that the svp picture
// block carries with it. The bytes never change once made, so the document and its undo
// records share one copy.

#include "system/types.h"

#include <cstdint>
#include <memory>
#include <vector>

struct tagPictureData {
    std::shared_ptr<const std::vector<BYTE>> bytes;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;

    bool IsEmpty() const { return !bytes || bytes->empty(); }
};
