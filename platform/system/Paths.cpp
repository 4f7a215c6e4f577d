/*
 * Works out the set of folders, either from environment variables with fallbacks or below one
 * given root, and keeps a process-wide copy behind a mutex. Both builders return nothing when the
 * runtime folder cannot be made private. The environment builder creates at most the fallback
 * runtime folder, while the root builder creates them all. Neither stores its result; that is left
 * to setProcessPaths.
 */
#include "system/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::mutex g_pathsLock;
Paths g_paths;

// A variable that is unset and one set to an empty string both give an empty path, so the callers'
// fallbacks cover both.
fs::path envPath(const char* name)
{
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}

fs::path dataFilesBeside(const fs::path& programFolder)
{
    // A trailing slash leaves no filename, and parent_path then strips just the slash:
    // "/opt/app/bin/" and "/opt/app/bin" both give "/opt/app/DataFiles".
    fs::path p = programFolder.lexically_normal();
    if (!p.has_filename())
        p = p.parent_path();
    return p.parent_path() / "DataFiles";
}

} // namespace

bool isPrivateFolder(const fs::path& folder)
{
    // lstat does not follow a link, so a link to a private folder fails the directory test.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
}

bool ensurePrivateFolder(const fs::path& folder)
{
    // Creating first and accepting EEXIST avoids a gap between looking and creating. The check
    // afterwards is still needed, because what exists may be a file, a link or another user's
    // folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(folder);
}

std::optional<Paths> Paths::fromEnvironment(const fs::path& programFolder)
{
    Paths p;
    p.program = programFolder;
    p.dataFiles = dataFilesBeside(programFolder);

    fs::path home = envPath("HOME");
    if (home.empty())
        home = "/";
    p.temporary = envPath("TMPDIR");
    if (p.temporary.empty())
        p.temporary = "/tmp";

    fs::path dataHome = envPath("XDG_DATA_HOME");
    if (dataHome.empty())
        dataHome = home / ".local/share";
    p.commonData = dataHome / "Sorvel/Tavelnor";

    fs::path config = envPath("XDG_CONFIG_HOME");
    if (config.empty())
        config = home / ".config";
    p.settings = config / "Sorvel/Tavelnor";

    p.documents = envPath("XDG_DOCUMENTS_DIR");
    if (p.documents.empty())
        p.documents = home / "Documents";
    p.desktop = envPath("XDG_DESKTOP_DIR");
    if (p.desktop.empty())
        p.desktop = home / "Desktop";

    // A session folder that is not private to the user would let others reach our sockets.
    p.runtime = envPath("XDG_RUNTIME_DIR");
    if (p.runtime.empty() || !isPrivateFolder(p.runtime)) {
        // No login session (CI runs as root without one): a private folder named for the user.
        p.runtime = p.temporary / ("tavelnor-" + std::to_string(::getuid()));
        if (!ensurePrivateFolder(p.runtime))
            return std::nullopt;
    }
    return p;
}

std::optional<Paths> Paths::underRoot(const fs::path& root)
{
    Paths p;
    p.program = root / "bin";
    p.dataFiles = root / "DataFiles";
    p.commonData = root / "common";
    p.documents = root / "Documents";
    p.desktop = root / "Desktop";
    p.temporary = root / "tmp";
    p.settings = root / "settings";
    p.runtime = root / "run";
    std::error_code ec;
    for (const fs::path* f : {&p.program, &p.dataFiles, &p.commonData, &p.documents, &p.desktop,
                              &p.temporary, &p.settings}) {
        fs::create_directories(*f, ec);
        if (ec)
            return std::nullopt;
    }
    // Kept out of the loop above because create_directories does not ask for mode 0700. mkdir
    // makes a single level, so root has to exist by now.
    if (!ensurePrivateFolder(p.runtime))
        return std::nullopt;
    return p;
}

const Paths& processPaths()
{
    // The lock is released on return and callers read through the reference without it, which is
    // why the paths must be set before anyone asks.
    std::lock_guard lock(g_pathsLock);
    return g_paths;
}

void setProcessPaths(const Paths& paths)
{
    std::lock_guard lock(g_pathsLock);
    g_paths = paths;
}

} // namespace platform
