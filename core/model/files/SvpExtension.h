#pragma once
// The extension block of svp files: "ENHANCE" with one block of kind 0 holding the 52 bytes of
// picture parameters (five int32, then four doubles).

#include "model/files/PictureParameters.h"
#include "model/files/ReaderProfile.h"
#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <cstdint>

// The extension block as the writer makes it.
constexpr std::uint32_t SVP_EXTENSION_SIZE = 68;

void WriteSvpExtension(platform::ByteWriter& out, const tagPictureParameters& parameters);

// Reads the block at the reader's position: a block of kind 0 gives the parameters when the
// profile reads them for the design mark. Any fault ends the reading quietly; false when no
// parameters were read.
bool ReadSvpExtension(platform::ByteReader& in, std::int32_t designMark, const tagReaderProfile& profile,
    tagPictureParameters& parameters);
