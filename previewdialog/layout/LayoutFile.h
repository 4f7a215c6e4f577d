#pragma once
// Layout files: an "eld" holds a sheet picture (a bitmap file image) and the designs laid out
// on it as an edit-data block; a "clf" is recognised by its extension and not read.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

class CEmbData;

constexpr int LAYOUT_FILE_NONE = -1;
constexpr int LAYOUT_FILE_ELD = 0;
constexpr int LAYOUT_FILE_CLF = 1;

// Far beyond any real layout; larger files are refused whole.
constexpr std::uint64_t LAYOUT_FILE_SIZE_LIMIT = 64ull << 20;

class CLayoutFile {
public:
    // Why an eld could not be read.
    enum LayoutFileErrorInfo : int {
        LAYOUT_ERR_NONE = 0,
        LAYOUT_ERR_HEADER = 1, // short header, total size or block length out of range, block cut short
        LAYOUT_ERR_DESIGN_COUNT = 2,
        LAYOUT_ERR_MODE = 3,
        LAYOUT_ERR_SHEET_SIZE = 4,
        LAYOUT_ERR_EDIT_DATA = 5,
        LAYOUT_ERR_ALLOC = 6,
    };

    CLayoutFile();
    ~CLayoutFile();
    CLayoutFile(const CLayoutFile&) = delete;
    CLayoutFile& operator=(const CLayoutFile&) = delete;

    // "eld" 0, "clf" 1, else -1: the text after the last full stop, without regard to case.
    static int GetTypeFromPath(const std::filesystem::path& path);

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }

    // Sets the type from the path and reads the file; false when it is not a regular file, is
    // larger than LAYOUT_FILE_SIZE_LIMIT, or does not read.
    bool ReadFile(const std::filesystem::path& path);
    // Reads bytes as the current type: only an eld reads.
    bool Read(std::span<const std::uint8_t> bytes);
    LayoutFileErrorInfo GetLastError() const { return m_error; }

    // A new block of size bytes in place of the old one; false when it cannot be allocated.
    bool AllocBlock(std::uint32_t size);
    void ClearDesigns();

    std::int32_t GetDesignCount() const { return m_designCount; }
    std::int32_t GetKeptWord() const { return m_keptWord; }
    std::int32_t GetSheetWidth() const { return m_sheetWidth; }
    std::int32_t GetSheetHeight() const { return m_sheetHeight; }
    std::int32_t GetMode() const { return m_mode; }
    // The sheet picture.
    std::span<const std::uint8_t> GetBlock() const { return m_block; }
    // One per edit entry, in order; null where the entry gave no design.
    std::span<const std::unique_ptr<CEmbData>> GetDesigns() const { return m_designs; }

private:
    // Throws LayoutFileErrorInfo.
    void ReadEld(std::span<const std::uint8_t> bytes);

    int m_type = LAYOUT_FILE_NONE;
    std::int32_t m_designCount = 1;
    std::int32_t m_keptWord = 0xFFFF;
    std::int32_t m_sheetWidth = 0;
    std::int32_t m_sheetHeight = 0;
    std::int32_t m_mode = 0;
    std::vector<std::uint8_t> m_block;
    std::vector<std::unique_ptr<CEmbData>> m_designs;
    LayoutFileErrorInfo m_error = LAYOUT_ERR_NONE;
};
