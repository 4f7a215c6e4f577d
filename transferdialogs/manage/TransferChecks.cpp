/*
 * Decides whether a file may be sent and whether a received name may be used in a path. The send
 * checks run from cheap to costly, starting with the name alone, then opening the file and at last
 * parsing its content, and the first failure is returned.
 */
#include "manage/TransferChecks.h"

#include "lists/FileNameRules.h"
#include "model/files/EmbFile.h"
#include "model/machine/MachineFolderList.h"
#include "model/stitch/EmbData.h"
#include "stx/StxFile.h"
#include "system/Utf16.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::u16string_view BaseName(std::u16string_view name)
{
    // Cuts at the last dot: "a.b.emb" gives "a.b", and a name without a dot is its own base.
    const auto dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? name : name.substr(0, dot);
}

// A regular file that opens for reading; opened without blocking, so a FIFO cannot hang it.
bool Opens(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Asks the open descriptor and not the path, so the answer is about the very file that was
    // opened.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

} // namespace

SendCheck CheckFileToSend(const std::u16string& path, std::u16string_view name, int listMode)
{
    // Counts UTF-16 units without the extension: 10 pass, 11 fail.
    if (BaseName(name).size() > SEND_BASE_NAME_LIMIT)
        return SendCheck::NameTooLong;
    const std::filesystem::path host(platform::utf16ToUtf8(path));
    if (!Opens(host))
        return SendCheck::NotFound;
    if (listMode == LIST_MODE_STITCH_PATTERNS) {
        CStxFile pattern;
        return pattern.Open(host) && !pattern.IsInvalid() ? SendCheck::Passed : SendCheck::FileError;
    }
    if (listMode != LIST_MODE_DESIGNS)
        return SendCheck::Passed;
    CEmbFile file;
    CEmbData design;
    if (!file.ReadFile(host, design))
        return SendCheck::FileError;
    // The limits themselves pass: 200 layers go through, 201 do not.
    if (design.GetLayerCount() > SEND_LAYER_LIMIT)
        return SendCheck::TooManyLayers;
    if (design.GetStitchCount() > SEND_WORD_LIMIT)
        return SendCheck::TooManyWords;
    return SendCheck::Passed;
}

bool IsPlainFileName(std::u16string_view name)
{
    return IsAddressableName(name)
        && std::none_of(name.begin(), name.end(), [](char16_t c) { return c == u'/' || c < 0x20 || c == 0x7F; });
}
