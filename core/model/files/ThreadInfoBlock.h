#pragma once
// The thread-info block: the custom threads of a design's colour blocks, as a count and
// records of {block index, tagColorData}.

#include "model/files/ReaderProfile.h"
#include "model/stitch/LayerInfo.h"
#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <cstdint>
#include <span>

constexpr std::uint32_t THREAD_RECORD_SIZE = 44;
constexpr std::uint32_t COLOR_DATA_SIZE = 40;

tagColorData ReadColorData(platform::ByteReader& in);
void WriteColorData(platform::ByteWriter& out, const tagColorData& color);

// 4 + 44 x the number of blocks with a custom thread.
std::uint64_t ThreadInfoBlockSize(std::span<const CLayerInfo> layers);
// The count, then each custom block's index and thread in block order.
void WriteThreadInfoBlock(platform::ByteWriter& out, std::span<const CLayerInfo> layers);

// Reads a block at the position into the layers: a record whose index names a layer makes it
// custom with the record's thread (as the profile stores it); other records are passed over.
// False when the count is short or negative, or a record is short; the records before stay
// applied and the reader rests after the last whole record, never failed.
bool ReadThreadInfoBlock(platform::ByteReader& in, std::span<CLayerInfo> layers, const tagReaderProfile& profile);
