/*
 * Loads and saves the user's own colours as a count followed by fixed-size records. ReadUserColors
 * fetches the bytes into a bounded buffer and leaves the checks and decoding to ParseUserColors,
 * while WriteUserColors builds the whole content in memory before it replaces the file. Both
 * readers clear the list first, so old colours never survive a failed load.
 */
#include "model/color/UserColorFile.h"

#include "model/files/ThreadInfoBlock.h"
#include "system/ByteReader.h"
#include "system/ByteWriter.h"
#include "system/FileRangeRead.h"
#include "system/FileReplace.h"
#include "system/Paths.h"

#include <array>

namespace {

constexpr std::size_t COUNT_SIZE = 4;
constexpr std::size_t USER_COLOR_FILE_MAX = COUNT_SIZE + COLOR_DATA_SIZE * CUSTOM_COLOR_MAX;

} // namespace

std::filesystem::path GetUserColorFilePath()
{
    const std::filesystem::path& documents = platform::processPaths().documents;
    return documents.empty() ? std::filesystem::path() : documents / "Tavelnor" / "UserDef.clr";
}

bool ParseUserColors(std::span<const std::uint8_t> bytes, std::vector<tagColorData>& colors)
{
    colors.clear();
    platform::ByteReader in(bytes);
    if (in.remaining() < COUNT_SIZE)
        return true;
    const std::uint32_t count = in.readU32();
    if (count > std::uint32_t(CUSTOM_COLOR_MAX))
        return true;
    // The product is taken in 64 bits. A count of 2 needs 80 bytes after the count field; bytes
    // beyond the counted records are ignored.
    if (in.remaining() < std::uint64_t(count) * COLOR_DATA_SIZE)
        return false;
    colors.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        colors.push_back(ReadColorData(in));
    return true;
}

bool ReadUserColors(const std::filesystem::path& path, std::vector<tagColorData>& colors)
{
    colors.clear();
    platform::FileRangeReader file;
    if (file.open(path) != platform::FileError::None)
        return false;
    // Bytes past the most records a file may hold are never read.
    std::array<std::uint8_t, USER_COLOR_FILE_MAX> bytes;
    std::size_t size = 0;
    if (file.read(0, bytes, size) != platform::FileError::None)
        return false;
    // Only the first size bytes were filled; the rest of the array is uninitialised.
    return ParseUserColors(std::span(bytes.data(), size), colors);
}

// The list must hold at most CUSTOM_COLOR_MAX colours, because ParseUserColors takes a larger
// count as an empty list.
int WriteUserColors(const std::filesystem::path& path, std::span<const tagColorData> colors)
{
    if (path.empty())
        return -1;
    platform::ByteWriter out;
    out.writeU32(std::uint32_t(colors.size()));
    for (const tagColorData& color : colors)
        WriteColorData(out, color);
    return platform::replaceFile(path, out.data()) == platform::FileError::None ? 0 : -1;
}
