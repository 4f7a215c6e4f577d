/*
 * Deletes a folder tree depth first, working from open folder descriptors rather than full paths.
 * Each level empties a folder, its caller then removes the empty folder by name, and removeTree
 * does so for the top one. One failure record is shared by all levels.
 */
#include "system/TreeRemove.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Deeper trees are refused rather than walked on the stack.
constexpr int MAX_DEPTH = 256;

// Keeps the first error and ignores later ones, so the result names the original cause.
struct tagFailure {
    int error = 0;
    void note(int e)
    {
        if (!error)
            error = e;
    }
};

// Removes what the folder open as fd holds; true when all of it went. Takes fd.
bool RemoveEntries(int fd, int depth, tagFailure& failure)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        // errno is noted before close, which may change it. A failed fdopendir leaves fd with this
        // function; after success closedir closes it.
        failure.note(errno);
        ::close(fd);
        return false;
    }
    bool all = true;
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            failure.note(errno);
            all = false;
            break;
        }
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(::dirfd(dir), name, 0) != 0) {
                failure.note(errno);
                all = false;
                break; // this folder stays; the callers go on with theirs
            }
            continue;
        }
        // The top folder is depth 0, so a folder at depth 256 is still read but its subfolders are
        // refused. O_NOFOLLOW makes the open fail if the entry has become a link since the
        // fstatat.
        const int child = depth < MAX_DEPTH ? ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        if (child < 0) {
            failure.note(depth < MAX_DEPTH ? errno : ENAMETOOLONG);
            all = false;
            continue;
        }
        // A false result from the recursion has already noted its error, so the note below changes
        // nothing then.
        if (!RemoveEntries(child, depth + 1, failure) || ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) != 0) {
            failure.note(errno);
            all = false;
        }
    }
    ::closedir(dir);
    return all;
}

} // namespace

FileError removeTree(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fileErrorFromErrno(errno);
    tagFailure failure;
    if (RemoveEntries(fd, 0, failure) && ::rmdir(folder.c_str()) != 0)
        failure.note(errno);
    if (!failure.error)
        return FileError::None;
    errno = failure.error;
    return fileErrorFromErrno(failure.error);
}

} // namespace platform
