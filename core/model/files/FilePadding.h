#pragma once
// Zero bytes that bring a file position up to a multiple of 4.

#include <cstdint>

constexpr std::uint32_t PaddingTo4(std::uint64_t position) { return std::uint32_t((4 - position % 4) % 4); }
