#pragma once
// The edit-data block of svd+ and svp files (and of layout files): a head of flags, record
// count, record size and byte sum, the 36-byte edit-data records, then the raw blocks in
// record order.

#include <cstdint>

constexpr std::uint32_t EDIT_DATA_HEAD_SIZE = 16;
constexpr std::uint32_t EDIT_RECORD_SIZE = 36;

// Bits of the head's flags word, gathered over all nodes.
constexpr std::uint32_t EDIT_FLAG_SCALED = 1;
constexpr std::uint32_t EDIT_FLAG_ROTATED = 2;
constexpr std::uint32_t EDIT_FLAG_FLIP_H = 4;
constexpr std::uint32_t EDIT_FLAG_FLIP_V = 8;
constexpr std::uint32_t EDIT_FLAG_ARC = 16;
// A flags word at or above this is refused.
constexpr std::uint32_t EDIT_FLAGS_LIMIT = 32;
