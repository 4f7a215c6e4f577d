#pragma once
// Every file the generator makes.

#include <filesystem>

namespace fontgen {

struct tagDataFilesPaths {
    std::filesystem::path hersheyFolder;
    std::filesystem::path copyright; // the Hershey fonts' Debian copyright file
    std::filesystem::path output;
};

// Writes the stitch fonts, the thread chart and the fonts' acknowledgements; throws with what
// failed.
void WriteDataFiles(const tagDataFilesPaths& paths);

} // namespace fontgen
