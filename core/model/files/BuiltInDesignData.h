#pragma once
// The edition's data file of built-in designs: a 4-byte header with the designs' version, then
// one record per design. A record's design becomes an svd file of its own.

#include "model/files/SvdHeader.h"
#include "system/ByteReader.h"

#include <cstdint>
#include <vector>

constexpr std::uint64_t BUILTIN_DATA_HEADER_SIZE = 4;
constexpr std::uint64_t BUILTIN_RECORD_PREFIX_SIZE = 4;

struct tagBuiltInDesign {
    std::uint8_t category = 0; // index into the edition's category folders
    tagSvdHeader header;
    // The svd design: header, palette indexes, block types, stitch words and the trailer byte.
    std::vector<std::uint8_t> design;
};

// The version byte of a data file's header; false when the header is not whole.
bool ReadBuiltInDataVersion(platform::ByteReader& in, std::uint8_t& version);

// Reads the record at the position and moves past it and its padding (which the last record
// may leave out). False, with the position undefined, when the record is not whole or names no
// colour or no stitch word.
bool ReadBuiltInDesignRecord(platform::ByteReader& in, tagBuiltInDesign& out);
