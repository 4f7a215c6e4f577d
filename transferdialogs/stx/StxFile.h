#pragma once
// A user stitch pattern (".stx"): a 68-byte header and 4-byte records of swing and feed values
// with control records between them, read into a polyline and its extents and drawn as an
// outline.

#include "system/Surface.h"
#include "system/types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

constexpr std::size_t STX_HEADER_SIZE = 68;
constexpr std::size_t STX_RECORD_SIZE = 4;

// The outline's scale in per cent: the transfer lists draw at 40, the preview at 100.
constexpr int STX_LIST_SCALE = 40;
constexpr int STX_PREVIEW_SCALE = 100;

class CStxFile {
public:
    // Why the last read failed.
    enum StxError : int {
        STX_ERR_NONE = 0,
        STX_ERR_HEADER = 1, // fewer than 68 header bytes
        STX_ERR_HEADER_SIZE = 2, // the header size field is not 68
        STX_ERR_RECORDS = 3, // fewer record bytes than the count asks
        STX_ERR_FILE = 4, // the file could not be opened or read
        STX_ERR_NO_STITCHES = 5, // no stitch record before the end
    };

    // Where the bytes of a pattern come from: a file or memory.
    class Source {
    public:
        virtual ~Source() = default;
        // Fills out from offset on; count is what was read (short at the end). False on a read
        // error.
        virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& count) const = 0;
    };

    CStxFile() = default;
    virtual ~CStxFile() = default;

    // Reads the regular file at path; false for a null path or a file that cannot be read.
    bool Open(const char16_t* path);
    bool Open(const std::filesystem::path& path);
    // False for no data or size 0.
    bool ReadFromMemory(const void* data, UINT size);
    // Parses the source; false for null or on any failure of the parse.
    bool Read(const Source* source);
    // The outline at the scale, its origin at (x, y) scaled too; the second argument is not used.
    void Draw(platform::Surface& dc, int reserved, int x, int y) const;

    // Outline scale in per cent.
    int m_scalePercent = STX_LIST_SCALE;

    std::span<const POINT> Points() const { return m_points; }
    std::int64_t GetWidth() const { return m_width; }
    std::int64_t GetLength() const { return m_length; }
    std::int64_t GetMinimum() const { return m_minimum; }
    bool IsInvalid() const { return m_invalid; }
    StxError GetLastError() const { return m_error; }
    // The figures the preview shows, in 0.01 mm.
    int GetStitchCount() const { return int(m_points.size()); }
    int GetAutoStitchWidth() const;
    int GetAutoStitchLength() const;

private:
    // Empty and valid, as built.
    void Reset();
    // Throws StxError.
    void Parse(const Source& source);
    void Walk();
    void Measure();

    std::array<std::uint8_t, STX_HEADER_SIZE> m_header {};
    std::vector<std::uint8_t> m_records;
    std::vector<POINT> m_points;
    std::int64_t m_width = 0;
    std::int64_t m_length = 0;
    std::int64_t m_minimum = 0;
    bool m_invalid = false;
    StxError m_error = STX_ERR_NONE;
};
