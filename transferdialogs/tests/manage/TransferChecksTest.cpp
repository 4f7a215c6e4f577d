// The checks of a file to send and the rule for received names.

#include "manage/TransferChecks.h"

#include "lists/FileNameRules.h"
#include "model/stitch/StitchWord.h"
#include "system/Utf16.h"
#include "testing/DesignWriter.h"
#include "testing/FileBytes.h"
#include "testing/StitchPatternWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A design of the blocks with the words counted to the end word.
std::vector<std::uint8_t> Design(int blocks, int words)
{
    // The first block takes one word and each further block three, so the smallest design has 3 *
    // blocks - 1 words including the end word. The count asked for must not be lower, or the
    // design comes out longer than requested. For 201 blocks that is 602, well under the 1000 used
    // below.
    testing_support::SvdFixture f;
    f.blocks.assign(std::size_t(blocks), testing_support::tagFixtureBlock {});
    f.words = {MakeMove(1, 0)};
    for (int b = 1; b < blocks; ++b) {
        f.words.push_back(MakeCommand(STITCH_CMD_COLOR));
        f.words.push_back(MakeMove(1, 0));
        f.words.push_back(MakeMove(1, 0)); // a stitch: an empty block would be dropped
    }
    // Stops one short to leave room for the end word. The sign follows the current count, so the
    // moves cancel in pairs and a design of 200000 words does not drift away from its start.
    while (int(f.words.size()) < words - 1)
        f.words.push_back(MakeMove(f.words.size() % 2 ? 1 : -1, 0));
    f.words.push_back(STITCH_WORD_END);
    return testing_support::BuildSvd(f);
}

std::u16string Text(const fs::path& path) { return platform::utf8ToUtf16(path.string()); }

} // namespace

// Writes one file for each outcome and checks them under chosen names and list modes.
TEST(TransferChecks, TheFirstFailedCheckNamesTheList)
{
    const fs::path folder = testing_support::freshFolder("SendChecks");
    // Exactly at both limits, 200 layers and 200000 words, and must still pass. The next two files
    // each exceed one limit by one and stay far below the other, so each failure has a single
    // cause.
    testing_support::writeBytes(folder / "limits.svd", Design(200, 200000));
    testing_support::writeBytes(folder / "layers.svd", Design(201, 1000));
    testing_support::writeBytes(folder / "words.svd", Design(2, 200001));
    // Three bytes are too few to be a design, so reading fails although the file opens.
    testing_support::writeBytes(folder / "broken.svd", {1, 2, 3});
    using testing_support::StxControl;
    using testing_support::StxStitch;
    const auto S = StxStitch(22, 1);
    testing_support::StxFixture stx;
    stx.records = {StxControl(3), S, S, S, S, S, StxControl(0), S, S, S};
    testing_support::writeBytes(folder / "pat.stx", testing_support::BuildStx(stx));
    stx.records = {StxControl(3), S, StxControl(3), S, S, StxControl(0), S, S, S}; // two starts: marked bad
    testing_support::writeBytes(folder / "bad.stx", testing_support::BuildStx(stx));
    testing_support::writeBytes(folder / "broken.stx", {9});
    ::mkfifo((folder / "fifo.svd").c_str(), 0600);

    // The pipe "fifo.svd" counts as not found. An ordinary open of a pipe for reading waits for a
    // writer, so the check must turn it away without waiting.
    const struct {
        const char* file;
        // The name to send is separate from the file on disk, so a name rule can be tried on any
        // file. Ten characters before the extension pass and eleven fail. "abcdefghijk" fails
        // without an extension though it is shorter than "abcdefghij.svd", so the extension is not
        // counted.
        const char16_t* name;
        int listMode;
        SendCheck expected;
    } cases[] = {
        {"limits.svd", u"limits.svd", LIST_MODE_DESIGNS, SendCheck::Passed},
        {"layers.svd", u"layers.svd", LIST_MODE_DESIGNS, SendCheck::TooManyLayers},
        {"words.svd", u"words.svd", LIST_MODE_DESIGNS, SendCheck::TooManyWords},
        {"broken.svd", u"broken.svd", LIST_MODE_DESIGNS, SendCheck::FileError},
        {"missing.svd", u"missing.svd", LIST_MODE_DESIGNS, SendCheck::NotFound},
        {"fifo.svd", u"fifo.svd", LIST_MODE_DESIGNS, SendCheck::NotFound},
        // The name comes first: a long name of a missing file is only too long.
        {"missing.svd", u"abcdefghijk.svd", LIST_MODE_DESIGNS, SendCheck::NameTooLong},
        {"limits.svd", u"abcdefghij.svd", LIST_MODE_DESIGNS, SendCheck::Passed},
        {"limits.svd", u"abcdefghijk", LIST_MODE_DESIGNS, SendCheck::NameTooLong},
        {"pat.stx", u"pat.stx", LIST_MODE_STITCH_PATTERNS, SendCheck::Passed},
        {"broken.stx", u"broken.stx", LIST_MODE_STITCH_PATTERNS, SendCheck::FileError},
        {"bad.stx", u"bad.stx", LIST_MODE_STITCH_PATTERNS, SendCheck::FileError},
        // The ".ord+" mode reads nothing beyond the open.
        {"broken.svd", u"x.ord+", LIST_MODE_ORD, SendCheck::Passed},
        {"missing.svd", u"x.ord+", LIST_MODE_ORD, SendCheck::NotFound},
    };
    for (const auto& c : cases) {
        // Several rows use the same file, so the trace needs the name as well.
        SCOPED_TRACE(std::string(c.file) + " as " + platform::utf16ToUtf8(c.name));
        EXPECT_EQ(CheckFileToSend(Text(folder / c.file), c.name, c.listMode), c.expected);
    }
}

TEST(TransferChecks, AReceivedNameMustBeOnePlainComponent)
{
    // Covers the empty name, the two dot names, both kinds of separator and control characters.
    for (const std::u16string_view bad : {u"", u".", u"..", u"../x", u"a/b", u"a\\b", u"a\nb", u"\x7f"}) {
        EXPECT_FALSE(IsPlainFileName(bad)) << platform::utf16ToUtf8(std::u16string(bad));
    }
    // The length is given because a view made from the pointer alone would end at the null
    // character and see just "a".
    EXPECT_FALSE(IsPlainFileName(std::u16string_view(u"a\0b", 3)));
    // Leading dots, spaces, a plus sign and letters outside ASCII are all allowed in a plain name.
    for (const std::u16string_view good : {u"a.svd", u"..a.svd", u"Ä b.svd+"})
        EXPECT_TRUE(IsPlainFileName(good)) << platform::utf16ToUtf8(std::u16string(good));
}
