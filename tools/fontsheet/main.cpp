// tavelnor-fontsheet: a picture of every stitch font of a data-files folder.
//   tavelnor-fontsheet <DataFiles folder> <output folder>

#include "FontSheet.h"

#include <QString>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    // The exit code is 2 for wrong arguments and 1 for a picture that cannot be written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <DataFiles folder> <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data = argv[1], output = argv[2];
    // A folder that already exists is not an error.
    std::filesystem::create_directories(output);
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const auto extension = entry.path().extension();
        // The comparison is case-sensitive, so a file ending in .UNI is passed over.
        if (extension != ".uni" && extension != ".knj")
            continue;
        const auto png = output / (entry.path().stem().string() + ".png");
        // The first failed save ends the run, and the pictures written before it stay.
        if (!fontsheet::FontSheet(entry.path()).save(QString::fromStdString(png.string()))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], png.c_str());
            return 1;
        }
    }
    // The sample opens its fonts by fixed names in the data folder, whatever the loop above found.
    const auto sample = output / "LetteringSample.png";
    if (!fontsheet::LetteringSample(data).save(QString::fromStdString(sample.string()))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], sample.c_str());
        return 1;
    }
    return 0;
}
