/*
 * Routes the reading and writing of designs to the codec of the current file type and turns codec
 * failures into a plain false. Reading goes from ReadFile or ReadMemory through Read to Dispatch;
 * writing goes from the Write methods through Encode, which builds the whole file in memory before
 * anything reaches the disk. The object also carries the hoop code, edit entries and picture
 * between its caller and the codecs. Parsing or writing discards earlier edit entries, so nodes
 * must be rebuilt from them first.
 */
#include "model/files/EmbFile.h"

#include "model/files/DstReader.h"
#include "model/files/SvdReader.h"
#include "model/files/SvdPlusReader.h"
#include "model/files/SvdPlusWriter.h"
#include "model/files/SvdWriter.h"
#include "model/files/SvpReader.h"
#include "model/files/SvpWriter.h"
#include "model/hoop/HoopGeometry.h"
#include "model/stitch/EmbData.h"
#include "system/ByteReader.h"
#include "system/ByteWriter.h"
#include "system/FileRead.h"
#include "system/FileReplace.h"

#include <cstring>
#include <new>
#include <string>

namespace {

struct tagExtensionType {
    const char* extension;
    int type;
};

// Tried in this order; the first match wins.
constexpr tagExtensionType EXTENSION_TYPES[] = {
    {"svd", EMB_FILE_SVD},
    {"svd+", EMB_FILE_SVD_PLUS},
    {"svp", EMB_FILE_SVP},
    {"dst", EMB_FILE_DST},
    {"svb", EMB_FILE_SVB},
    {"oml", EMB_FILE_OML},
};

// Only a is folded, and only its ASCII letters, so b must already be in lower case, as the table
// entries are.
bool SameWithoutCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (c != b[i])
            return false;
    }
    return true;
}

// Back to a design of nothing at the hoop centre, untransformed.
void ResetTarget(CEmbData& target)
{
    target.ResetPlacement();
    target.Clear();
}

} // namespace

CEmbFile::CEmbFile()
    : CEmbFile(EMB_FILE_NONE)
{
}

// Only the address of the profile is kept, so the profile must outlive the container.
CEmbFile::CEmbFile(int type, const tagReaderProfile& profile)
    : m_type(type)
    , m_hoopCode(HOOP_CODE_UNKNOWN)
    , m_profile(&profile)
{
}

CEmbFile::~CEmbFile() = default;

int CEmbFile::GetFileType(const std::filesystem::path& path, const tagReaderProfile& profile)
{
    const std::string& text = path.native();
    // The search covers the whole path, so a full stop only in a directory name is found too; the
    // text after it then matches no entry: "a.b/c" gives "b/c".
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return EMB_FILE_NONE;
    const std::string extension = text.substr(dot + 1);
    for (const tagExtensionType& entry : EXTENSION_TYPES) {
        if (entry.type == EMB_FILE_OML && !profile.readsOml)
            continue;
        if (SameWithoutCase(extension, entry.extension))
            return entry.type;
    }
    return EMB_FILE_NONE;
}

void CEmbFile::SetFileType(int type)
{
    // Setting the same type again keeps the entries and the picture.
    if (type == m_type)
        return;
    m_type = type;
    Reset();
}

void CEmbFile::DropEditData()
{
    m_editEntries = {};
    m_editCount = 0;
}

void CEmbFile::Reset()
{
    DropEditData();
    m_pictureParameters = {};
    m_picture = {};
    m_pictureA = 0;
    m_pictureB = 0;
}

// m_editCount is left alone, so a caller that changes the list must set it too; after a failure
// the list is empty.
bool CEmbFile::AllocEditData(int count)
{
    m_editEntries = {};
    if (count < 0)
        return false;
    try {
        m_editEntries.resize(std::size_t(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::span<const CEmbEditData> CEmbFile::EditData() const
{
    // The count is set apart from the list, so it is clamped at both ends: a count of 5 over 2
    // entries gives 2, and -1 gives none.
    const std::size_t count = m_editCount < 0 ? 0 : std::size_t(m_editCount);
    return std::span<const CEmbEditData>(m_editEntries).first(count < m_editEntries.size() ? count : m_editEntries.size());
}

std::uint32_t CEmbFile::GetPicture(std::vector<std::uint8_t>& bytes, std::int32_t& valueA, std::int32_t& valueB) const
{
    bytes.clear();
    valueA = 0;
    valueB = 0;
    if (m_picture.empty())
        return 0;
    try {
        bytes = m_picture;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Set after the copy, so a failed allocation reports 0 with both values 0.
    valueA = m_pictureA;
    valueB = m_pictureB;
    return std::uint32_t(bytes.size());
}

bool CEmbFile::SetPicture(std::span<const std::uint8_t> bytes, std::int32_t valueA, std::int32_t valueB)
{
    // The old picture goes before the new bytes are looked at, so bytes must not be a view
    // obtained from PictureBytes().
    m_picture = {};
    m_pictureA = 0;
    m_pictureB = 0;
    if (bytes.empty() || bytes.size() > UINT32_MAX)
        return false;
    try {
        m_picture.assign(bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_pictureA = valueA;
    m_pictureB = valueB;
    return true;
}

bool CEmbFile::ReadFile(const std::filesystem::path& path, CEmbData& target)
{
    std::vector<std::uint8_t> bytes;
    if (platform::readWholeFile(path, DESIGN_FILE_SIZE_LIMIT, bytes) != platform::FileError::None)
        return false;
    // An unknown extension gives a type without a reader, so Read() then fails and leaves target
    // empty; a file that could not be loaded has already returned with target and type as they
    // were.
    SetFileType(GetFileType(path, *m_profile));
    return Read(bytes, target);
}

bool CEmbFile::ReadMemory(std::span<const std::uint8_t> bytes, CEmbData& target)
{
    if (bytes.empty())
        return false;
    return Read(bytes, target);
}

bool CEmbFile::Dispatch(std::span<const std::uint8_t> bytes, CEmbData& target)
{
    platform::ByteReader in(bytes);
    switch (m_type) {
    case EMB_FILE_SVD:
        ReadSvd(in, *this, target);
        return true;
    case EMB_FILE_SVD_PLUS:
        ReadSvdPlus(in, *this, target);
        return true;
    case EMB_FILE_SVP:
    case EMB_FILE_OML:
        ReadSvp(in, *this, target);
        return true;
    case EMB_FILE_DST:
        ReadDst(in, *this, target);
        return true;
    default:
        return false;
    }
}

bool CEmbFile::Read(std::span<const std::uint8_t> bytes, CEmbData& target)
{
    ResetTarget(target);
    // The hoop code is not reset here, so a reader that sets none leaves the earlier one in place.
    Reset();
    try {
        // A type without a reader returns false and falls through to the same cleanup as a thrown
        // error.
        if (Dispatch(bytes, target))
            return true;
    } catch (FileErrorInfo) {
    } catch (const std::bad_alloc&) {
    }
    // A failed read leaves nothing half filled.
    ResetTarget(target);
    Reset();
    return false;
}

bool CEmbFile::Encode(std::vector<std::uint8_t>& out, const CEmbData& design, std::span<const CEmbNode* const> nodes)
{
    out.clear();
    platform::ByteWriter writer;
    bool written = false;
    try {
        switch (m_type) {
        case EMB_FILE_SVD:
            written = WriteSvd(writer, design, m_hoopCode, m_localTime);
            break;
        case EMB_FILE_SVD_PLUS:
            // The whole file is made in memory first, so a failure of its edit data leaves an
            // old file whole.
            written = WriteSvdPlus(writer, *this, design, nodes);
            break;
        case EMB_FILE_SVP:
            written = WriteSvp(writer, *this, design, nodes);
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written)
        return false;
    // out is filled only here, so it stays empty after any failure above.
    out = writer.take();
    return true;
}

bool CEmbFile::Write(std::vector<std::uint8_t>& out, const CEmbData& design)
{
    DropEditData();
    // svd+ is written only with edit data.
    if (m_type == EMB_FILE_SVD_PLUS) {
        out.clear();
        return false;
    }
    return Encode(out, design, {});
}

bool CEmbFile::WriteDesign(std::vector<std::uint8_t>& out, const CEmbData& flattened, std::span<const CEmbNode* const> nodes)
{
    DropEditData();
    // Room for the two embedded designs a file of this hoop holds; none is ever written.
    if (m_type == EMB_FILE_SVD && m_hoopCode == SVD_HOOP_EMBEDDED_DESIGNS)
        AllocEditData(2);
    return Encode(out, flattened, nodes);
}

bool CEmbFile::WriteFile(const std::filesystem::path& path, const CEmbData& design)
{
    std::vector<std::uint8_t> bytes;
    // The order matters: replaceFile runs only once encoding has succeeded, so a design that
    // cannot be encoded never touches the old file.
    return Write(bytes, design) && platform::replaceFile(path, bytes) == platform::FileError::None;
}

bool CEmbFile::WriteDesignFile(const std::filesystem::path& path, const CEmbData& flattened, std::span<const CEmbNode* const> nodes)
{
    std::vector<std::uint8_t> bytes;
    return WriteDesign(bytes, flattened, nodes) && platform::replaceFile(path, bytes) == platform::FileError::None;
}
