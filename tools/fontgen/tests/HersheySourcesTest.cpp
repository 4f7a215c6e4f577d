// Reading the Hershey fonts and their licence, and the acknowledgements shipped with the data
// files.

#include "DataFilesFixture.h"
#include "HersheyFont.h"
#include "HersheyLicence.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace fontgen;

// Each character stands for its distance from 'R': N is -4, V is 4, F is -12 and [ is 9. The count
// covers the edge pair and the pen lift " R" too, so the first record's 6 is NV, RF, R[, " R", NF
// and VF.
TEST(HersheyFont, ReadsPairsStrokesAndRecordsRunningOntoTheNextLine)
{
    // "I": edges -4, 4; a stem from (0, -12) to (0, 9), the pen lifted, a bar; the second
    // record continues on the next line.
    const auto font = ParseHersheyFont("12345  6NVRFR[ RNFVF\n"
                                       "12346  3NV\nRFR[\n");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->size(), 2u);
    const SourceGlyph& first = (*font)[0];
    EXPECT_EQ(first.left, -4);
    EXPECT_EQ(first.right, 4);
    ASSERT_EQ(first.strokes.size(), 2u);
    EXPECT_EQ(first.strokes[0][1].y, 9);
    EXPECT_EQ(first.strokes[1][0].x, -4);
    EXPECT_EQ((*font)[1].strokes.size(), 1u);
}

// The first text promises six pairs but holds three, the second has a letter in its count, and the
// third ends before any count.
TEST(HersheyFont, RefusesRecordsCutShortOrWithoutACount)
{
    for (const char* text : { "12345  6NVRFR[", "12345  xNVRF", "123" })
        EXPECT_FALSE(ParseHersheyFont(text)) << text;
}

TEST(HersheyLicence, TakesTheLicenceParagraphAsItStands)
{
    // Another licence stands on either side, so the paragraph must be picked by its name and end
    // at the blank line. The leading blanks and the tab have to survive.
    const char* copyright = "Files: *\nLicense: GPL-2+\n\nFiles: x/*.jhf\nLicense: hershey-license\n"
                            " may be used by anyone\n \t1. acknowledgements\n\nLicense: GPL-2+\n text\n";
    EXPECT_EQ(HersheyLicence(copyright),
        std::string("License: hershey-license\n may be used by anyone\n \t1. acknowledgements\n"));
    EXPECT_FALSE(HersheyLicence("License: GPL-2+\n text\n"));
}

TEST(HersheyLicence, ShipsWithTheDataFiles)
{
    // If the file is missing the text stays empty and both searches fail.
    std::ifstream in(datafiles_test::DataFolder() / "HERSHEY-FONTS.txt");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("The Hershey Fonts were originally created by Dr."), std::string::npos);
    EXPECT_NE(text.str().find("James Hurt"), std::string::npos);
}
