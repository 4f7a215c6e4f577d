/*
 * Gives the process one temporary root and hands out numbered folders below it.
 */
#include "testing/TestFolders.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

const fs::path& testRoot()
{
    static const fs::path root = [] {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tvt-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        return fs::path(pattern);
    }();
    return root;
}

fs::path freshFolder(const char* name)
{
    static std::atomic<int> counter{0};
    // The counter is shared by all names, so repeated or concurrent calls get different folders.
    fs::path p = testRoot() / "t" / (std::string(name) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

} // namespace testing_support
