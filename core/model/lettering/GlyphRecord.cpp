/*
 * Decodes a glyph record's fixed header and, from its flags, tests whether the record also reaches
 * past its reference point.
 */
#include "model/lettering/GlyphRecord.h"

#include "system/ByteReader.h"

bool ReadGlyphHeader(std::span<const BYTE> record, tagGlyphHeader& header)
{
    if (record.size() < GLYPH_HEADER_SIZE)
        return false;
    platform::ByteReader reader(record);
    tagGlyphHeader read;
    read.advance = reader.readI16At(GLYPH_OFFSET_ADVANCE);
    read.leftExtent = reader.readI16At(GLYPH_OFFSET_LEFT);
    read.rightExtent = reader.readI16At(GLYPH_OFFSET_RIGHT);
    read.height = reader.readI16At(GLYPH_OFFSET_HEIGHT);
    read.threshold = reader.readI16At(GLYPH_OFFSET_THRESHOLD);
    read.lowerPart = reader.readI16At(GLYPH_OFFSET_LOWER);
    read.flags = reader.readU16At(GLYPH_OFFSET_FLAGS);
    // Assigned past the size check, so a short record leaves the caller's header untouched.
    header = read;
    return reader.ok();
}

bool IsGlyphComplete(std::span<const BYTE> record)
{
    tagGlyphHeader header;
    // The header is read first because its flags set the size: 58 bytes for narrow coordinates, 60
    // for wide.
    return ReadGlyphHeader(record, header) && record.size() >= GLYPH_HEADER_SIZE + 2 * header.CoordinateSize();
}
