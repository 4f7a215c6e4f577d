#pragma once
// The extension block of svd and svp files: "ENHANCE", a count, a directory of
// {kind, size} and the blocks in directory order.

#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <cstdint>
#include <span>
#include <vector>

constexpr std::uint32_t ENHANCE_HEAD_SIZE = 8;
constexpr std::uint32_t ENHANCE_ENTRY_SIZE = 8;

constexpr std::uint32_t ENH_BLOCK_THREADS = 0; // svd: thread-info block
constexpr std::uint32_t ENH_BLOCK_DESIGN_UPPER = 1; // svd: embedded design at (0, +400)
constexpr std::uint32_t ENH_BLOCK_DESIGN_LOWER = 2; // svd: embedded design at (0, -400)
constexpr std::uint32_t ENH_BLOCK_PICTURE = 0; // svp: picture parameters

struct tagEnhanceEntry {
    std::uint32_t kind = 0;
    std::uint32_t size = 0;
};

// Reads the signature, count and directory at the position. False (the reader failed or not)
// for a short head or directory, another signature or a count of 0.
bool ReadEnhanceDirectory(platform::ByteReader& in, std::vector<tagEnhanceEntry>& entries);

// The signature, count and directory; the caller writes the blocks after it.
void WriteEnhanceDirectory(platform::ByteWriter& out, std::span<const tagEnhanceEntry> entries);
