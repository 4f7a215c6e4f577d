/*
 * Unpacks the edition's one data file into separate svb files. The import reads the whole file
 * into memory, checks its version and walks the records in order: each gets its category folder,
 * the position of its hoop and the next number there, and is written before the next is read. The
 * first failure ends the run. The version query reads the header alone, so it can be asked without
 * loading the designs.
 */
#include "browser/BuiltInDesignImport.h"

#include "application/HemlarkApp.h"
#include "desktop/WaitCursor.h"
#include "model/files/BuiltInDesignData.h"
#include "system/FileRangeRead.h"
#include "system/FileRead.h"
#include "system/FileReplace.h"
#include "system/HiddenFiles.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadDataFile(const CHemlarkApp& app)
{
    std::vector<std::uint8_t> bytes;
    const fs::path path = app.GetBuiltinDataFilePath();
    // A missing path and a failed read both end as an empty vector, so the caller has one failure
    // case and no half-read bytes are parsed.
    if (path.empty() || platform::readWholeFile(path, BUILTIN_DATA_SIZE_LIMIT, bytes) != platform::FileError::None)
        bytes.clear();
    return bytes;
}

// The category folder, made hidden when it is new; empty when it cannot be made.
fs::path CategoryFolder(const fs::path& edition, const std::u16string& name)
{
    const fs::path folder = edition / fs::path(name);
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return folder;
    if (!fs::create_directory(folder, ec) || !platform::setHidden(folder))
        return {};
    return folder;
}

// 1-based position of the hoop in the machine's list; 0 when it is not there.
int HoopPosition(const CHemlarkApp& app, int hoopCode)
{
    const auto& rows = app.GetHoopTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The sign is tested first: -1 cast to unsigned is 4294967295, which must not be compared
        // as a hoop code.
        if (hoopCode >= 0 && rows[i].hoopCode == std::uint32_t(hoopCode))
            return int(i) + 1;
    }
    return 0;
}

std::string DesignFileName(int hoopPosition, int number)
{
    // Two ints of at most 11 characters, the underscore, the extension and the end mark need 28
    // bytes. Position 3 with number 7 gives 3_07.svb, with number 100 it gives 3_100.svb.
    char name[32];
    std::snprintf(name, sizeof name, "%d_%02d.svb", hoopPosition, number);
    return name;
}

} // namespace

std::optional<std::uint8_t> ReadBuiltInDesignVersion(const CHemlarkApp& app)
{
    const fs::path path = app.GetBuiltinDataFilePath();
    platform::FileRangeReader file;
    if (path.empty() || file.open(path) != platform::FileError::None)
        return std::nullopt;
    std::uint8_t header[BUILTIN_DATA_HEADER_SIZE] = {};
    std::size_t count = 0;
    if (file.read(0, header, count) != platform::FileError::None)
        return std::nullopt;
    // Only the count bytes really read are parsed, so the zeroes that fill the buffer are not
    // taken for file content.
    platform::ByteReader in(std::span<const std::uint8_t>(header, count));
    std::uint8_t version = 0;
    if (!ReadBuiltInDataVersion(in, version))
        return std::nullopt;
    return version;
}

int ImportBuiltInDesigns(const CHemlarkApp& app)
{
    const platform::WaitCursor wait;
    const auto bytes = ReadDataFile(app);
    platform::ByteReader in(bytes);
    std::uint8_t version = 0;
    if (!ReadBuiltInDataVersion(in, version))
        return 0;
    const fs::path edition = app.GetEditionFolder();
    if (edition.empty())
        return 0;
    std::vector<std::u16string> categories;
    app.GetCategoryFolderNames(categories);
    // The next number of each (category, hoop position).
    std::map<std::pair<int, int>, int> next;
    tagBuiltInDesign design;
    while (!in.atEnd()) {
        // The category is checked here because it indexes the folder names below.
        if (!ReadBuiltInDesignRecord(in, design) || design.category >= categories.size())
            return 0;
        const fs::path folder = CategoryFolder(edition, categories[design.category]);
        if (folder.empty())
            return 0;
        const auto& extents = design.header.extents;
        const int hoop = app.SelectHoopForExtents(design.header.hoopCode, extents[0], extents[1], extents[2], extents[3]);
        const int position = HoopPosition(app, hoop);
        // A new pair starts at 1 and a known pair keeps its number. The reference points into the
        // map, so the increment after a good write carries over to the pair's next design.
        int& number = next.try_emplace({design.category, position}, 1).first->second;
        if (platform::replaceFile(folder / DesignFileName(position, number), design.design) != platform::FileError::None)
            return 0;
        ++number;
    }
    return 1;
}
