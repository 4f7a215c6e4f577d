#pragma once
// The one entry through which designs are read from files and memory and written to them.
// The format follows the file type code; a read fills a flattened design and, for the
// editable formats, the edit entries from which the placed nodes are rebuilt.
//
// Readers are re-entrant: a container holds all the state of one read or write, so worker
// threads may each use their own.

#include "model/files/DateStamp.h"
#include "model/files/EmbEditData.h"
#include "model/files/FileType.h"
#include "model/files/PictureParameters.h"
#include "model/files/ReaderProfile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

class CEmbData;
class CEmbNode;

// Far beyond any real design (200,000 stitches take 400 KB); larger files are refused whole.
constexpr std::uint64_t DESIGN_FILE_SIZE_LIMIT = 64ull << 20;

class CEmbFile {
public:
    // Thrown by a reader for malformed input and caught by the read entry, which then fails.
    enum FileErrorInfo : int {
        FILE_ERR_HEADER = 1,
        FILE_ERR_NO_COLORS = 2,
        FILE_ERR_NO_STITCHES = 3,
        FILE_ERR_MEMORY = 4,
        FILE_ERR_COLOR_TABLE = 5,
        FILE_ERR_BLOCK_TABLE = 6,
        FILE_ERR_STITCH_DATA = 7,
        FILE_ERR_ANALYSIS = 8,
        FILE_ERR_EXTENSION = 9,
        FILE_ERR_DST_DATA = 10,
    };

    CEmbFile();
    explicit CEmbFile(int type, const tagReaderProfile& profile = g_EditorReaderProfile);
    virtual ~CEmbFile();
    CEmbFile(const CEmbFile&) = delete;
    CEmbFile& operator=(const CEmbFile&) = delete;

    // The type of the text after the last full stop, without regard to case; -1 for none.
    static int GetFileType(const std::filesystem::path& path, const tagReaderProfile& profile = g_EditorReaderProfile);

    int GetType() const { return m_type; }
    // A different type resets the container.
    void SetFileType(int type);
    const tagReaderProfile& GetProfile() const { return *m_profile; }

    int GetHoopCode() const { return m_hoopCode; }
    void SetHoopCode(int hoopCode) { m_hoopCode = hoopCode; }

    // Sets the type from the path's extension and reads the file. False when it cannot be read
    // (missing, not a regular file, larger than DESIGN_FILE_SIZE_LIMIT) or does not parse.
    bool ReadFile(const std::filesystem::path& path, CEmbData& target);
    // Reads bytes as the current type; false for no bytes, without touching the target.
    bool ReadMemory(std::span<const std::uint8_t> bytes, CEmbData& target);

    // Writes a validated design in the current type: out is replaced by the file's bytes, and
    // is empty when nothing could be written (false).
    bool Write(std::vector<std::uint8_t>& out, const CEmbData& design);
    // As Write, with the edit data of the document's top-level nodes where the type keeps it.
    bool WriteDesign(std::vector<std::uint8_t>& out, const CEmbData& flattened, std::span<const CEmbNode* const> nodes);
    // Write and WriteDesign to a file, which is replaced atomically: a failure leaves an old
    // file whole.
    bool WriteFile(const std::filesystem::path& path, const CEmbData& design);
    bool WriteDesignFile(const std::filesystem::path& path, const CEmbData& flattened, std::span<const CEmbNode* const> nodes);

    // The local time of the date stamps the writers put in headers.
    void SetLocalTimeSource(LocalTimeSource source) { m_localTime = std::move(source); }
    const LocalTimeSource& GetLocalTimeSource() const { return m_localTime; }

    int GetEditCount() const { return m_editCount; }
    void SetEditCount(int count) { m_editCount = count; }
    // count empty entries in place of the old ones; the count is the caller's to set.
    bool AllocEditData(int count);
    // The entries allocated, filled or not.
    std::span<CEmbEditData> EditEntries() { return m_editEntries; }
    std::span<const CEmbEditData> EditEntries() const { return m_editEntries; }
    // Entries 0 .. edit count - 1.
    std::span<const CEmbEditData> EditData() const;
    // The node of edit entry index, placed as the entry says; null when the index is not an
    // entry or the entry does not decode. The caller owns the node.
    std::unique_ptr<CEmbNode> CreateNode(int index) const;

    // A copy of the picture and its two values; 0 (and the values 0) without a picture.
    std::uint32_t GetPicture(std::vector<std::uint8_t>& bytes, std::int32_t& valueA, std::int32_t& valueB) const;
    // Drops the old picture; false for no bytes.
    bool SetPicture(std::span<const std::uint8_t> bytes, std::int32_t valueA, std::int32_t valueB);
    // The picture itself, for the writer.
    std::span<const std::uint8_t> PictureBytes() const { return m_picture; }
    std::int32_t PictureValueA() const { return m_pictureA; }
    std::int32_t PictureValueB() const { return m_pictureB; }

    const tagPictureParameters& GetPictureParameters() const { return m_pictureParameters; }
    void SetPictureParameters(const tagPictureParameters& parameters) { m_pictureParameters = parameters; }

private:
    // Edit entries, picture and picture parameters back to none; type and hoop code stay.
    void Reset();
    void DropEditData();
    bool Read(std::span<const std::uint8_t> bytes, CEmbData& target);
    // The reader of the type; false when there is none. Throws FileErrorInfo.
    bool Dispatch(std::span<const std::uint8_t> bytes, CEmbData& target);
    // The file of the current type; the nodes give the edit data where the type keeps it.
    bool Encode(std::vector<std::uint8_t>& out, const CEmbData& design, std::span<const CEmbNode* const> nodes);

    int m_type = EMB_FILE_NONE;
    int m_hoopCode;
    const tagReaderProfile* m_profile;
    LocalTimeSource m_localTime = SystemLocalTime;
    int m_editCount = 0;
    std::vector<CEmbEditData> m_editEntries;
    tagPictureParameters m_pictureParameters;
    std::int32_t m_pictureA = 0;
    std::int32_t m_pictureB = 0;
    std::vector<std::uint8_t> m_picture;
};
