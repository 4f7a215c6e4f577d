// tavelnor-fontgen: makes the stitch fonts and the data files that go with them from the
// Hershey stroke fonts.
//   tavelnor-fontgen <Hershey font folder> <Hershey copyright file> <DataFiles folder>

#include "DataFiles.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <hershey-fonts folder> <copyright file> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        fontgen::WriteDataFiles({ argv[1], argv[2], argv[3] });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
