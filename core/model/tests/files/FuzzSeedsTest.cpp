// Writes the seed corpora of the design file fuzz targets. Run by hand after a format change:
//   FUZZ_CORPUS_DIR=fuzz/corpus core-model-tests --gtest_also_run_disabled_tests --gtest_filter='FuzzSeeds.*'

#include "files/TestDesigns.h"

#include "model/files/EmbFile.h"
#include "system/FileReplace.h"
#include "testing/DesignWriter.h"
#include "testing/DstEncoder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using testing_support::BuildDst;
using testing_support::BuildEnhanceBlock;
using testing_support::BuildSvd;
using testing_support::BuildThreadInfoBlock;
using testing_support::DstKind;
using testing_support::FixtureColor;
using testing_support::SvdFixture;
using testing_support::tagDstMove;
using testing_support::tagFixtureEnhanceBlock;
using testing_support::tagFixtureThread;

namespace {

// The name is the file name in the corpus and also the key by which SeedsReadAsIntended knows the
// damaged seeds, so a renamed seed must be renamed there too.
struct tagSeed {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Written(const CEmbData& design, int hoopCode)
{
    CEmbFile file(EMB_FILE_SVD);
    file.SetHoopCode(hoopCode);
    // A fixed time replaces the clock, so that writing the corpus again does not change the seeds
    // by the time of the run.
    file.SetLocalTimeSource(files_test::FixedTime);
    std::vector<std::uint8_t> out;
    file.Write(out, design);
    return out;
}

std::vector<tagSeed> SvdSeeds()
{
    std::vector<tagSeed> seeds;
    CEmbData smallest;
    files_test::MakeDesign(smallest, {0x0280, 0x0000, 0x0000, 0x1080});
    seeds.push_back({"smallest.svd", Written(smallest, 39)});

    CEmbData custom;
    // Two 0x0180 words split the stitches into three blocks, which is why three palette entries
    // follow.
    files_test::MakeDesign(custom, {0x0280, 0x7F7F, 0x0000, 0x0101, 0x0180, 0x0505, 0x0202, 0x0180, 0x0303, 0x0404, 0x1080},
        {1, 2, 79});
    custom.Layers()[1].m_custom = true;
    // The thread with number 0 and name "SB" is the one the editor's profile reads as 9999, so
    // this seed reaches that rule.
    custom.Layers()[1].m_customThread = FixtureColor(1, 2, 3, 10, 0, "SB");
    seeds.push_back({"custom-threads.svd", Written(custom, 27)});

    SvdFixture upper;
    upper.flags = 21;
    upper.words = {0x0101, 0x1080};
    const std::vector<tagFixtureThread> threads = {{0, FixtureColor(9, 8, 7, 3, 55, "Rose")}};
    SvdFixture hoopFive;
    // The extension carries two complete svd files, entries 1 and 2, beside the thread info of
    // entry 0 and three loose bytes in entry 7. SeedsReadAsIntended expects the whole to read.
    hoopFive.hoopCode = 5;
    hoopFive.words = {0x0101, 0x0202, 0x0303, 0x1080};
    hoopFive.extension = BuildEnhanceBlock(std::vector<tagFixtureEnhanceBlock> {
        {1, BuildSvd(upper), {}}, {2, BuildSvd(upper), {}}, {7, {1, 2, 3}, {}}, {0, BuildThreadInfoBlock(threads), {}}});
    seeds.push_back({"hoop-five.svd", BuildSvd(hoopFive)});

    SvdFixture odd;
    // An odd offset puts the 16-bit words at odd positions, so they cannot be read through an
    // aligned pointer.
    odd.stitchOffset = 125;
    odd.words = {0x0101, 0x1080};
    odd.padding = 3;
    odd.extension = BuildEnhanceBlock(std::vector<tagFixtureEnhanceBlock> {{0, BuildThreadInfoBlock(threads, 1000), {}}});
    seeds.push_back({"odd-offset.svd", BuildSvd(odd)});

    SvdFixture cut;
    cut.blocks = {{3, 13}, {4, 13}};
    cut.words = {0x0101, 0x0180, 0x0000, 0x0202, 0x1080};
    std::vector<std::uint8_t> cutBytes = BuildSvd(cut);
    // Five is odd, so the cut goes through the middle of a 16-bit word instead of ending between
    // two. This is the svd seed that must fail.
    cutBytes.resize(cutBytes.size() - 5);
    seeds.push_back({"cut-words.svd", cutBytes});
    return seeds;
}

std::vector<tagSeed> DstSeeds()
{
    const tagDstMove end = {0, 0, DstKind::End};
    std::vector<tagSeed> seeds;
    seeds.push_back({"end-only.dst", BuildDst(std::vector<tagDstMove> {end})});
    // 121 is the farthest one dst record can move along an axis, 81+27+9+3+1, so {-121, 121} uses
    // the full reach both ways.
    seeds.push_back({"colours-and-jumps.dst",
        BuildDst(std::vector<tagDstMove> {{-119, 5, DstKind::Jump}, {10, 10}, {0, 0, DstKind::Color}, {-121, 121},
            {50, -60, DstKind::Jump}, {119, 0, DstKind::Jump}, {3, 3}, {0, 0, DstKind::Color}, end})});
    // The moves are sound, but no End record follows, and the dst read must fail for that.
    seeds.push_back({"no-end.dst", BuildDst(std::vector<tagDstMove> {{1, 2}, {3, 4}})});
    return seeds;
}

// Returns void because ASSERT_EQ leaves the function with a plain return. That return ends this
// call alone: if the svd folder cannot be written, DISABLED_Write still goes on to the dst one.
void WriteSeeds(const std::filesystem::path& folder, const std::vector<tagSeed>& seeds)
{
    std::filesystem::create_directories(folder);
    for (const tagSeed& seed : seeds)
        ASSERT_EQ(platform::replaceFile(folder / seed.name, seed.bytes), platform::FileError::None) << seed.name;
}

} // namespace

TEST(FuzzSeeds, DISABLED_Write)
{
    const char* corpus = std::getenv("FUZZ_CORPUS_DIR");
    // getenv gives null for an unset variable, and a path must not be made from a null pointer.
    if (!corpus)
        GTEST_SKIP() << "FUZZ_CORPUS_DIR names the folder of the corpora";
    WriteSeeds(std::filesystem::path(corpus) / "design_file_svd", SvdSeeds());
    WriteSeeds(std::filesystem::path(corpus) / "design_file_dst", DstSeeds());
}

// The seeds reach the parts they are meant to: the sound ones read, the damaged ones fail.
TEST(FuzzSeeds, SeedsReadAsIntended)
{
    for (const tagSeed& seed : SvdSeeds()) {
        SCOPED_TRACE(seed.name);
        CEmbFile file(EMB_FILE_SVD);
        CEmbData design;
        // A seed added to SvdSeeds is expected to read, unless this comparison is extended to its
        // name.
        EXPECT_EQ(file.ReadMemory(seed.bytes, design), std::string(seed.name) != "cut-words.svd");
    }
    for (const tagSeed& seed : DstSeeds()) {
        SCOPED_TRACE(seed.name);
        CEmbFile file(EMB_FILE_DST);
        CEmbData design;
        EXPECT_EQ(file.ReadMemory(seed.bytes, design), std::string(seed.name) != "no-end.dst");
    }
}
