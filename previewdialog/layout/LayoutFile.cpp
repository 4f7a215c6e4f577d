/*
 * Reads a layout file into its header values, its sheet picture and its designs. ReadFile sets the
 * type and loads the bytes, Read turns exceptions into an error code, and ReadEld takes header,
 * picture and edit data in that order from one reader, each part starting where the last ended. A
 * failure part way can leave new header values beside older designs, so the contents count only
 * after a true result.
 */
#include "layout/LayoutFile.h"

#include "model/files/EditDataReader.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "system/ByteReader.h"
#include "system/FileRead.h"
#include "system/Utf16.h"

#include <new>

namespace {

// Eight words of 4 bytes: seven that are read and one skipped.
constexpr std::uint32_t ELD_HEADER_SIZE = 32;
// The designs of a layout are read as svd+ edit data with this hoop code.
constexpr int ELD_HOOP_CODE = 65535;

struct tagExtensionType {
    const char16_t* extension;
    int type;
};
constexpr tagExtensionType LAYOUT_TYPES[] = {{u"eld", LAYOUT_FILE_ELD}, {u"clf", LAYOUT_FILE_CLF}};

} // namespace

CLayoutFile::CLayoutFile() = default;
CLayoutFile::~CLayoutFile() = default;

int CLayoutFile::GetTypeFromPath(const std::filesystem::path& path)
{
    const std::u16string name = path.u16string();
    const std::size_t stop = name.rfind(u'.');
    if (stop == std::u16string::npos)
        return LAYOUT_FILE_NONE;
    // The last full stop may belong to a folder: "a.b/file" yields "b/file", which matches no
    // entry.
    const std::u16string_view extension = std::u16string_view(name).substr(stop + 1);
    for (const tagExtensionType& entry : LAYOUT_TYPES) {
        if (platform::equalsIgnoringAsciiCase(extension, entry.extension))
            return entry.type;
    }
    return LAYOUT_FILE_NONE;
}

bool CLayoutFile::ReadFile(const std::filesystem::path& path)
{
    // Set before reading, because Read goes by the type.
    m_type = GetTypeFromPath(path);
    std::vector<std::uint8_t> bytes;
    if (platform::readWholeFile(path, LAYOUT_FILE_SIZE_LIMIT, bytes) != platform::FileError::None)
        return false;
    return Read(bytes);
}

bool CLayoutFile::Read(std::span<const std::uint8_t> bytes)
{
    m_error = LAYOUT_ERR_NONE;
    // Here false comes with LAYOUT_ERR_NONE, which tells an unread type from a damaged eld.
    if (m_type != LAYOUT_FILE_ELD)
        return false;
    try {
        ReadEld(bytes);
    } catch (LayoutFileErrorInfo error) {
        m_error = error;
        return false;
    } catch (const std::bad_alloc&) {
        m_error = LAYOUT_ERR_ALLOC;
        return false;
    }
    return true;
}

void CLayoutFile::ReadEld(std::span<const std::uint8_t> bytes)
{
    platform::ByteReader in(bytes);
    const std::uint32_t total = in.readU32();
    const std::int32_t count = in.readI32();
    const std::int32_t mode = in.readI32();
    const std::int32_t width = in.readI32();
    const std::int32_t height = in.readI32();
    const std::int32_t kept = in.readI32();
    const std::int32_t blockLength = in.readI32();
    in.skip(4);
    // One check after the eight words is enough only because the reader remembers a failed read.
    if (!in.ok())
        throw LAYOUT_ERR_HEADER;
    if (total < ELD_HEADER_SIZE || total > bytes.size())
        throw LAYOUT_ERR_HEADER;
    if (count < 1)
        throw LAYOUT_ERR_DESIGN_COUNT;
    if (mode != 0 && mode != 1)
        throw LAYOUT_ERR_MODE;
    if (width < 1 || height < 1)
        throw LAYOUT_ERR_SHEET_SIZE;
    // The sign is tested before the cast, and total is at least 32 by now, so the subtraction
    // cannot wrap. A block that runs past the remaining bytes is caught after readBytes.
    if (blockLength < 0 || std::uint32_t(blockLength) > total - 4)
        throw LAYOUT_ERR_HEADER;

    m_designCount = count;
    m_mode = mode;
    m_sheetWidth = width;
    m_sheetHeight = height;
    m_keptWord = kept;

    const std::span<const std::uint8_t> picture = in.readBytes(std::uint32_t(blockLength));
    if (!in.ok())
        throw LAYOUT_ERR_HEADER;
    if (!AllocBlock(std::uint32_t(blockLength)))
        throw LAYOUT_ERR_ALLOC;
    // The picture is copied because the bytes belong to the caller; in ReadFile they are gone on
    // return.
    std::copy(picture.begin(), picture.end(), m_block.begin());

    CEmbFile file(EMB_FILE_SVD_PLUS, g_PreviewReaderProfile);
    file.SetHoopCode(ELD_HOOP_CODE);
    if (!ReadEditDataBlock(in, file))
        throw LAYOUT_ERR_EDIT_DATA;

    ClearDesigns();
    for (int i = 0; i < file.GetEditCount(); ++i) {
        std::unique_ptr<CEmbNode> node = file.CreateNode(i);
        CEmbData* data = node ? node->AsData() : nullptr;
        // A design's ownership moves from the node to m_designs, while another kind of node is
        // deleted at the end of the pass. The null entry stored for it keeps the indices in step
        // with the edit entries.
        if (data != nullptr)
            node.release();
        m_designs.emplace_back(data);
    }
}

bool CLayoutFile::AllocBlock(std::uint32_t size)
{
    try {
        m_block.assign(size, 0);
    } catch (const std::bad_alloc&) {
        // Drops the old block as well, so a failure never leaves a previous picture behind.
        m_block.clear();
        return false;
    }
    return true;
}

void CLayoutFile::ClearDesigns() { m_designs.clear(); }
