/*
 * Checks two things the preview takes from a loaded design: its number of stitches and its picture
 * parameters. The count is tested on raw word lists put straight into the design, including lists
 * that no file should hold. The parameters are tested through a whole file image read with two
 * reader profiles, and the size checks on values set by hand.
 */
#include "reading/PreviewParameters.h"
#include "reading/PreviewStitchCount.h"

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "testing/DesignWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The count of words as a reader leaves them, validated or not.
std::int64_t CountOf(const std::vector<WORD>& words)
{
    CEmbData data;
    data.AllocLayers(1);
    // An empty list allocates nothing, so the count also meets a design without words.
    if (!words.empty()) {
        data.AllocStitches(int(words.size()));
        std::copy(words.begin(), words.end(), data.Words().begin());
    }
    return PreviewStitchCount(data);
}

} // namespace

TEST(PreviewStitchCount, CountsPlainWordsAndATrailingMove)
{
    // A word with the low byte 0x80 is a command, and the word after it is its move. That move is
    // not a stitch when stitches follow, but one that ends the design counts if it has any length.
    // So 0x0101, 0x0280, 0x0505 gives 1 + 1 = 2, while a move of 0x0000 leaves 1.
    const struct {
        const char* name;
        std::vector<WORD> words;
        std::int64_t count;
    } cases[] = {
        {"a jump before two stitches", {0x0280, 0x0A00, 0x0101, 0x0101, 0x1080}, 2},
        {"a stitch and a trailing jump", {0x0101, 0x0280, 0x0505, 0x1080}, 2},
        {"a trailing jump of no length", {0x0101, 0x0280, 0x0000, 0x1080}, 1},
        {"a colour change with a negative move", {0x0101, 0x0180, 0xFFFF, 0x1080}, 2},
        {"words after the end are not counted", {0x0101, 0x1080, 0x0101, 0x0101}, 1},
        {"one stitch", {0x0101, 0x1080}, 1},
        {"no words", {}, 0},
        // Words that run out: the walk stops with them, a command's missing move included.
        {"no end", {0x0101, 0x0101}, 2},
        {"a command as the last word", {0x0101, 0x0280}, 1},
        {"a command and its move as the last words", {0x0101, 0x0280, 0x0001}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountOf(c.words), c.count);
    }
}

TEST(PreviewParameters, CopiesTheContainersParametersWhenItHasThem)
{
    testing_support::SvpFixture f;
    f.words = {0x0101, 0x0202, 0x1080};
    f.designMark = 5;
    testing_support::tagFixturePictureParameters p;
    // The integers are first, second, nx, ny and the unit flag. The sizes are the editing width
    // and height, then the single width and height.
    p.integers = {7, 8, 3, 2, 1};
    p.sizes = {300, 200, 100, 100};
    f.extension = testing_support::BuildPictureParameterBlock(p);
    CEmbFile file(EMB_FILE_SVP, g_PreviewReaderProfile);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(testing_support::BuildSvp(f), design));
    tagPictureParameters out;
    ASSERT_TRUE(GetPreviewParameters(file, out));
    EXPECT_EQ(out.first, 7);
    EXPECT_EQ(out.second, 8);
    EXPECT_EQ(out.nx, 3);
    EXPECT_EQ(out.ny, 2);
    EXPECT_EQ(out.unitFlag, 1);
    EXPECT_EQ(out.editWidth, 300);
    EXPECT_EQ(out.singleHeight, 100);

    // The editor's reader leaves a mark-5 file without parameters: the record is all zero.
    CEmbFile editor(EMB_FILE_SVP, g_EditorReaderProfile);
    ASSERT_TRUE(editor.ReadMemory(testing_support::BuildSvp(f), design));
    // The same record is passed again while it still holds the values of the first read, so the
    // zeros below prove that a failed call clears it.
    EXPECT_FALSE(GetPreviewParameters(editor, out));
    EXPECT_EQ(out.first, 0);
    EXPECT_EQ(out.second, 0);
    EXPECT_EQ(out.unitFlag, 0);
    EXPECT_EQ(out.editWidth, 0);
}

TEST(PreviewParameters, SizesNeedBothSidesAboveZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double width;
        double height;
        // Both sides must be greater than zero. NaN fails because every comparison with it is
        // false, and infinity passes because no upper limit is applied.
        bool size;
    } cases[] = {{1, 1, true}, {0.5, 200, true}, {0, 10, false}, {10, 0, false}, {-1, 10, false}, {nan, 10, false},
        {std::numeric_limits<double>::infinity(), 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        tagPictureParameters p;
        p.editWidth = c.width;
        p.editHeight = c.height;
        EXPECT_EQ(HasEditingSize(p), c.size);
        EXPECT_FALSE(HasSingleSize(p));
        // Moves the values to the single size and leaves the unset ones in the editing size, so
        // each check is seen to look at its own pair only.
        std::swap(p.editWidth, p.singleWidth);
        std::swap(p.editHeight, p.singleHeight);
        EXPECT_EQ(HasSingleSize(p), c.size);
        EXPECT_FALSE(HasEditingSize(p));
    }
}
