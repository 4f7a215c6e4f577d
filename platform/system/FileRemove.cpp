#include "system/FileRemove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool removeRegularFileIn(const std::filesystem::path& folder, const std::filesystem::path& name)
{
    const std::string entry = name.native();
    if (entry.empty() || entry == "." || entry == ".." || entry.find('/') != std::string::npos)
        return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Looked at and removed relative to the folder, so a folder swapped meanwhile cannot
    // redirect the removal; a link put in the file's place is only unlinked itself.
    const bool removed = ::fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
        && ::unlinkat(fd, entry.c_str(), 0) == 0;
    ::close(fd);
    return removed;
}

} // namespace platform
