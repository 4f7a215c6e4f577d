/*
 * Reads a svd+ file front to back into the target design and the container. Failures in the
 * tables, thread-info block or signature part throw, whereas a missing edit-data offset merely
 * ends the reading with the stitches kept.
 */
#include "model/files/SvdPlusReader.h"

#include "model/files/EditDataReader.h"
#include "model/files/EmbFile.h"
#include "model/files/SorvelSignature.h"
#include "model/files/SvdReader.h"
#include "model/files/ThreadInfoBlock.h"
#include "model/stitch/EmbData.h"

void ReadSvdPlus(platform::ByteReader& in, CEmbFile& file, CEmbData& target)
{
    const tagSvdHeader header = ReadSvdHeaderChecked(in, SVD_PLUS_FIXED_PART);
    ReadSvdTables(in, header, target);
    if (!ReadThreadInfoBlock(in, target.Layers(), file.GetProfile()))
        throw CEmbFile::FILE_ERR_EXTENSION;
    // Steps over the word between the thread-info block and the signature; its value is not used.
    in.readU32();
    const auto signature = in.readBytes(SORVEL_SIGNATURE_SIZE);
    if (!in.ok())
        throw CEmbFile::FILE_ERR_EXTENSION;
    std::uint32_t version = 0;
    std::uint32_t editOffset = 0;
    // An extension block that later versions put here needs no reading: the words are found
    // by their offset.
    if (IsSorvelSignature(signature)) {
        // Without the signature both values stay 0, which skips the edit data further down.
        version = in.readU32();
        editOffset = in.readU32();
        if (!in.ok())
            throw CEmbFile::FILE_ERR_EXTENSION;
    }
    ReadSvdWords(in, header, target);
    // Set after the words, so a throw above leaves the container's hoop code alone.
    file.SetHoopCode(header.hoopCode);
    if (version < 1 || editOffset < 1 || !in.seek(editOffset))
        return;
    ReadEditDataBlock(in, file);
}
