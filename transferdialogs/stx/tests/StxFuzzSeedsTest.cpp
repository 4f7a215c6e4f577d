// Writes the seed corpus of the stitch-pattern fuzz target. Run by hand after a format change:
//   FUZZ_CORPUS_DIR=fuzz/corpus stitch-pattern-tests --gtest_also_run_disabled_tests --gtest_filter='StxFuzzSeeds.*'

#include "system/FileReplace.h"
#include "testing/StitchPatternWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using testing_support::StxControl;
using testing_support::StxStitch;

// Builds one fixture, derives a second from it and writes both as files into the stx_file folder
// under FUZZ_CORPUS_DIR. The DISABLED_ prefix keeps it out of ordinary runs, and without the
// variable it skips before it creates a folder.
TEST(StxFuzzSeeds, DISABLED_Write)
{
    const char* corpus = std::getenv("FUZZ_CORPUS_DIR");
    if (corpus == nullptr)
        GTEST_SKIP() << "FUZZ_CORPUS_DIR names the folder of the corpora";
    const std::filesystem::path folder = std::filesystem::path(corpus) / "stx_file";
    std::filesystem::create_directories(folder);

    testing_support::StxFixture sound;
    sound.swingNumerator = 920;
    sound.swingDenominator = 1000;
    sound.feedNumerator = 250;
    sound.feedDenominator = 100;
    sound.records = {StxControl(3), StxStitch(10, 5), StxStitch(-20, 5), StxControl(4), StxStitch(30, -3),
        StxControl(0), StxStitch(0, 0), StxStitch(0, 0), StxStitch(0, 0)};
    testing_support::StxFixture stopped = sound;
    // Index 2 places the 0xFF control after StxControl(3) and the first stitch, so records stand
    // on both sides of it. The copy keeps sound.stx free of it.
    stopped.records.insert(stopped.records.begin() + 2, StxControl(0xFF));
    for (const auto& [name, fixture] : {std::pair {"sound.stx", sound}, std::pair {"stopped.stx", stopped}})
        ASSERT_EQ(platform::replaceFile(folder / name, BuildStx(fixture)), platform::FileError::None);
}
