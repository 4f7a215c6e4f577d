/*
 * Checks how thread chart files are found in a folder and then matched to the makers on offer. The
 * first step filters and sorts the files by title; the second takes such a list in any order and
 * yields entries in the makers' order.
 */
#include "model/color/ThreadChartFolder.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path) { testing_support::writeBytes(path, {'1', '\n'}); }

std::vector<std::u16string> TitlesOf(const std::vector<tagThreadChartFile>& files)
{
    std::vector<std::u16string> titles;
    for (const auto& file : files)
        titles.push_back(file.title);
    return titles;
}

} // namespace

TEST(ThreadChartFolder, ListsVisibleChartFilesInByteOrder)
{
    // The file system must tell case apart, since A.TCH and a.Tch are two files here. In byte
    // order 'A' (0x41) comes before 'a' (0x61) and 'b'.
    const fs::path folder = testing_support::freshFolder("chart-list");
    Touch(folder / "b.tch");
    Touch(folder / "A.TCH");
    Touch(folder / "a.Tch");
    Touch(folder / "notes.txt");
    Touch(folder / ".secret.tch");
    Touch(folder / "listed.tch");
    // A name listed in .hidden is left out, as are dot files and the folder dir.tch.
    testing_support::writeBytes(folder / ".hidden", {'l', 'i', 's', 't', 'e', 'd', '.', 't', 'c', 'h', '\n'});
    fs::create_directory(folder / "dir.tch");

    const auto files = ListThreadCharts(folder);
    EXPECT_EQ(TitlesOf(files), (std::vector<std::u16string> {u"A", u"a", u"b"}));
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files[0].path, folder / "A.TCH");
    EXPECT_TRUE(ListThreadCharts(folder / "missing").empty());
}

TEST(ThreadChartFolder, OffersTheTenMakersInTheirOrderOnceEach)
{
    // Titles match without regard to case. Two of them name the same maker, and the later path
    // wins.
    const std::vector<tagThreadChartFile> files = {
        {u"hilos iris", "/c/iris.tch"},
        {u"Kingstar", "/c/king.tch"},
        {u"SORVEL POLYESTER", "/c/first.tch"},
        {u"Sorvel Polyester", "/c/last.tch"},
        {u"Sorvel", "/c/none.tch"},
        {u"Madeira 40", "/c/unoffered.tch"}, // a maker row that is not offered
    };
    const auto entries = BuildChartEntries(files);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].displayName, u"SORVEL Polyester");
    EXPECT_EQ(entries[0].path, "/c/last.tch");
    EXPECT_EQ(entries[1].displayName, u"FUJIX KING STAR Polyester");
    EXPECT_EQ(entries[2].displayName, u"Iris UltraBrite Polyester");

    EXPECT_EQ(FindChartMaker(u"sulky-NUMERICAL"), 28);
    // The whole key has to match; a mere beginning of it finds nothing.
    EXPECT_EQ(FindChartMaker(u"Sulky"), -1);
}
