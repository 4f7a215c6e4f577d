#pragma once
// The signature before the version and edit-data offset in svd+ and svp headers.

#include <algorithm>
#include <cstdint>
#include <span>

constexpr std::uint32_t SORVEL_SIGNATURE_SIZE = 8;
constexpr std::uint8_t SORVEL_SIGNATURE[SORVEL_SIGNATURE_SIZE] = {'S', 'O', 'R', 'V', 'E', 'L', 0, 0};

inline bool IsSorvelSignature(std::span<const std::uint8_t> bytes)
{
    return bytes.size() == SORVEL_SIGNATURE_SIZE && std::equal(bytes.begin(), bytes.end(), SORVEL_SIGNATURE);
}
