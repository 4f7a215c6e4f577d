/*
 * Reads an svp file mostly with the svd readers: its header is checked and cut down to the svd
 * fields they need. The main part is read in file order up to the signature, then the words are
 * reached by their offset, and a fault on this path throws. The extension, picture and edit data
 * come last, found through offsets that were collected on the way.
 */
#include "model/files/SvpReader.h"

#include "model/files/EditDataReader.h"
#include "model/files/EmbFile.h"
#include "model/files/PictureBlock.h"
#include "model/files/SorvelSignature.h"
#include "model/files/SvdReader.h"
#include "model/files/SvpExtension.h"
#include "model/files/SvpHeader.h"
#include "model/files/ThreadInfoBlock.h"
#include "model/stitch/EmbData.h"

namespace {

// What precedes the words besides the two tables: header, empty thread-info block, signature,
// version and offset.
constexpr std::uint64_t SVP_FIXED_PART = 80;
constexpr std::uint32_t SVP_EDIT_VERSION = 1;

[[noreturn]] void Fail(CEmbFile::FileErrorInfo error) { throw error; }

tagSvdHeader ReadHeaderChecked(platform::ByteReader& in, tagSvpHeader& svp)
{
    svp = ReadSvpHeader(in);
    if (!in.ok() || svp.stitchOffset < SVP_HEADER_SIZE || svp.stitchOffset > in.size())
        Fail(CEmbFile::FILE_ERR_HEADER);
    if (svp.colorCount < 1)
        Fail(CEmbFile::FILE_ERR_NO_COLORS);
    if (svp.wordCount < 1)
        Fail(CEmbFile::FILE_ERR_NO_STITCHES);
    const std::uint64_t k = std::uint64_t(svp.colorCount);
    // With K = 3 the words start at 104 or later and number at least 6.
    if (svp.stitchOffset < SVP_FIXED_PART + 8 * k || std::uint64_t(svp.wordCount) < 2 * k)
        Fail(CEmbFile::FILE_ERR_HEADER);
    // ReadSvdTables and ReadSvdWords use just these three fields; the others keep their defaults.
    tagSvdHeader words;
    words.stitchOffset = svp.stitchOffset;
    words.colorCount = svp.colorCount;
    words.wordCount = svp.wordCount;
    return words;
}

// The optional parts are each read with a reader of their own: a fault in one (an offset past
// the end) must not end the others.
void ReadOptionalParts(std::span<const std::uint8_t> bytes, const tagSvpHeader& svp, std::uint32_t version,
    std::uint32_t editOffset, CEmbFile& file, const CEmbData& target)
{
    if (svp.extensionOffset > 0) {
        platform::ByteReader in(bytes);
        // Begins with the container's present values, which are replaced only after a successful
        // read.
        tagPictureParameters parameters = file.GetPictureParameters();
        if (in.seek(svp.extensionOffset)
            && ReadSvpExtension(in, target.GetDesignMark(), file.GetProfile(), parameters))
            file.SetPictureParameters(parameters);
    }
    if (svp.pictureOffset > 0) {
        platform::ByteReader in(bytes);
        if (in.seek(svp.pictureOffset))
            ReadPictureBlock(in, file);
    }
    if (version == SVP_EDIT_VERSION && editOffset >= 1) {
        platform::ByteReader in(bytes);
        if (in.seek(editOffset))
            ReadEditDataBlock(in, file);
    }
}

} // namespace

void ReadSvp(platform::ByteReader& in, CEmbFile& file, CEmbData& target)
{
    // Offsets in the header count from the start of the file, so the optional parts need a view of
    // all its bytes and not the reader's position.
    const std::span<const std::uint8_t> bytes = in.bytesAt(0, in.size());
    tagSvpHeader svp;
    const tagSvdHeader words = ReadHeaderChecked(in, svp);
    ReadSvdTables(in, words, target);
    // The custom threads are optional here; the signature is read where the block ended.
    ReadThreadInfoBlock(in, target.Layers(), file.GetProfile());
    const auto signature = in.readBytes(SORVEL_SIGNATURE_SIZE);
    if (!in.ok())
        Fail(CEmbFile::FILE_ERR_EXTENSION);
    std::uint32_t version = 0;
    std::uint32_t editOffset = 0;
    // Without the signature both values stay 0, which means no edit data. The words are still
    // found, because ReadSvdWords seeks to their offset.
    if (IsSorvelSignature(signature)) {
        version = in.readU32();
        editOffset = in.readU32();
        if (!in.ok())
            Fail(CEmbFile::FILE_ERR_EXTENSION);
    }
    ReadSvdWords(in, words, target);
    file.SetHoopCode(svp.hoopCode);
    // The mark has to be set before the optional parts are read, since it decides whether the
    // picture parameters are taken.
    if (svp.dateStamp[SVP_MARK_SIGN_AT] == SVP_MARK_SIGN)
        target.SetDesignMark(svp.dateStamp[SVP_MARK_AT]);
    ReadOptionalParts(bytes, svp, version, editOffset, file, target);
}
