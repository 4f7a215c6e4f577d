#pragma once
// The lines of the kernel's mount table (/proc/self/mountinfo), fields decoded.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MountEntry {
    unsigned major = 0;
    unsigned minor = 0;
    std::string root;      // the mounted folder inside its file system
    std::string mountPath; // where it is mounted
    std::string fileSystem;
    std::string source;
};

// "\ooo" octal escapes (space, tab, newline, backslash in paths) decoded; a backslash that
// starts no escape stays as it is.
std::string decodeMountField(std::string_view field);

// Every well-formed line in table order; malformed lines are skipped.
std::vector<MountEntry> parseMountInfo(std::string_view text);

} // namespace platform
