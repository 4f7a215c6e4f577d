/*
 * Exercises CEmbFile as a container: finding the type from a path, reading designs from memory and
 * disk, dropping old contents, and refusing types it cannot read or write. Reads go through
 * ReadMemory or ReadFile into a CEmbData, whose stitch words or count are then compared. The
 * remaining tests run separate containers on several threads and compare the editor's reader
 * profile with the preview's.
 */
#include "files/TestDesigns.h"

#include "model/color/ThreadMakerTable.h"
#include "model/files/EmbFile.h"
#include "model/hoop/HoopGeometry.h"
#include "system/FileReplace.h"
#include "testing/DesignWriter.h"
#include "testing/DstEncoder.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using files_test::MakeDesign;
using files_test::WordsOf;
using testing_support::BuildSvd;
using testing_support::SvdFixture;

namespace {

// A sound svd of three words. The tests below use it both where a read must succeed and where the
// type or path alone must make it fail. Hoop code 41 is what the picture test expects to find
// after its read.
std::vector<std::uint8_t> SmallSvd()
{
    SvdFixture f;
    f.words = {0x0101, 0x0202, 0x1080};
    f.hoopCode = 41;
    return BuildSvd(f);
}

} // namespace

TEST(EmbFile, FileTypeComesFromTheLastExtension)
{
    struct Case {
        const char* path;
        int editor;
        int preview;
    };
    const Case cases[] = {
        {"a.svd", EMB_FILE_SVD, EMB_FILE_SVD},
        {"/designs/NAME.SVD+", EMB_FILE_SVD_PLUS, EMB_FILE_SVD_PLUS},
        {"a.SvP", EMB_FILE_SVP, EMB_FILE_SVP},
        {"two.dots.dst", EMB_FILE_DST, EMB_FILE_DST},
        {"a.dst.svb", EMB_FILE_SVB, EMB_FILE_SVB},
        {"a.oml", EMB_FILE_NONE, EMB_FILE_OML},
        {"a.svdx", EMB_FILE_NONE, EMB_FILE_NONE},
        {"a.", EMB_FILE_NONE, EMB_FILE_NONE},
        {"no extension", EMB_FILE_NONE, EMB_FILE_NONE},
        {"folder.svd/file", EMB_FILE_NONE, EMB_FILE_NONE},
        {"", EMB_FILE_NONE, EMB_FILE_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without a profile the call answers as the editor does. The table differs between the two
        // columns for .oml alone. In "folder.svd/file" the dot belongs to the folder, so the file
        // has no extension.
        EXPECT_EQ(CEmbFile::GetFileType(c.path), c.editor);
        EXPECT_EQ(CEmbFile::GetFileType(c.path, g_PreviewReaderProfile), c.preview);
    }
}

TEST(EmbFile, ANewContainerHasNoTypeAndAnUnknownHoop)
{
    const CEmbFile file;
    EXPECT_EQ(file.GetType(), EMB_FILE_NONE);
    EXPECT_EQ(file.GetHoopCode(), HOOP_CODE_UNKNOWN);
    EXPECT_EQ(file.GetEditCount(), 0);
    const tagPictureParameters& p = file.GetPictureParameters();
    EXPECT_EQ(p.first, 100);
    EXPECT_EQ(p.second, 100);
    EXPECT_EQ(p.unitFlag, -1);
    EXPECT_EQ(p.singleHeight, 0.0);
}

TEST(EmbFile, ReadingNoBytesFailsWithoutTouchingTheTarget)
{
    CEmbFile file(EMB_FILE_SVD);
    CEmbData design;
    MakeDesign(design, {0x0101, 0x1080});
    design.SetPos(7, 8);
    // An empty input fails before the target is cleared: both words and the position survive. The
    // next test shows the other kind of failure, where the bytes are there but the type has no
    // reader and the target ends up empty.
    EXPECT_FALSE(file.ReadMemory({}, design));
    EXPECT_EQ(design.GetStitchCount(), 2);
    EXPECT_EQ(design.GetX(), 7);
}

TEST(EmbFile, TypesWithoutAReaderFailAndLeaveTheTargetEmpty)
{
    // Built-in designs arrive as bytes that the store reads as svd.
    for (const int type : {EMB_FILE_NONE, EMB_FILE_SVB, 5}) {
        SCOPED_TRACE(type);
        CEmbFile file(type);
        CEmbData design;
        MakeDesign(design, {0x0101, 0x1080});
        // The bytes are a sound svd, so the type alone causes the failure; the container does not
        // guess a type from the contents.
        EXPECT_FALSE(file.ReadMemory(SmallSvd(), design));
        EXPECT_EQ(design.GetStitchCount(), 0);
    }
}

TEST(EmbFile, AReadDropsThePictureAndChangingTheTypeResets)
{
    const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0};
    CEmbFile file(EMB_FILE_SVD);
    ASSERT_TRUE(file.SetPicture(jpeg, 3, 4));
    std::vector<std::uint8_t> picture;
    std::int32_t a = 0, b = 0;
    // GetPicture returns the number of bytes it copied out, here the four of jpeg, and hands back
    // the two numbers given to SetPicture.
    ASSERT_EQ(file.GetPicture(picture, a, b), 4u);
    EXPECT_EQ(picture, std::vector<std::uint8_t>(std::begin(jpeg), std::end(jpeg)));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);

    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(SmallSvd(), design));
    // The vector still holds four bytes from the call above, so this also shows that GetPicture
    // empties it when there is no picture.
    EXPECT_EQ(file.GetPicture(picture, a, b), 0u);
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(file.GetHoopCode(), 41);

    // The read dropped the picture, so it is set again, together with edit entries, to give the
    // type change something to drop.
    ASSERT_TRUE(file.SetPicture(jpeg, 3, 4));
    ASSERT_TRUE(file.AllocEditData(3));
    file.SetEditCount(3);
    file.SetFileType(EMB_FILE_SVD); // the same type keeps everything
    EXPECT_EQ(file.GetEditCount(), 3);
    file.SetFileType(EMB_FILE_SVP);
    EXPECT_EQ(file.GetEditCount(), 0);
    EXPECT_TRUE(file.EditEntries().empty());
    EXPECT_EQ(file.GetPicture(picture, a, b), 0u);
    EXPECT_EQ(file.GetHoopCode(), 41); // the hoop code is not reset
    EXPECT_FALSE(file.SetPicture({}, 1, 1));
}

TEST(EmbFile, ReadFileTakesTheTypeFromThePathAndRefusesWhatIsNotAFile)
{
    const auto folder = testing_support::freshFolder("EmbFileReadFile");
    ASSERT_EQ(platform::replaceFile(folder / "DESIGN.SVD", SmallSvd()), platform::FileError::None);
    ASSERT_EQ(platform::replaceFile(folder / "design.txt", SmallSvd()), platform::FileError::None);
    const testing_support::tagDstMove moves[] = {{3, 4}, {0, 0, testing_support::DstKind::End}};
    ASSERT_EQ(platform::replaceFile(folder / "a.dst", testing_support::BuildDst(moves)), platform::FileError::None);
    // Opening a FIFO for reading blocks while it has no writer, unless the open is non-blocking. A
    // ReadFile that opened it like a plain file would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "x.svd").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir.svd");

    CEmbFile file;
    CEmbData design;
    ASSERT_TRUE(file.ReadFile(folder / "DESIGN.SVD", design));
    EXPECT_EQ(file.GetType(), EMB_FILE_SVD);
    EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0101, 0x0202, 0x1080}));
    // The same container and design are used again, so the type must change from svd to dst and
    // the old words must go. The dst read puts 0x0280 and 0x0000 before the single move.
    ASSERT_TRUE(file.ReadFile(folder / "a.dst", design));
    EXPECT_EQ(file.GetType(), EMB_FILE_DST);
    EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0280, 0x0000, MakeMove(3, 4), 0x1080}));

    // design.txt holds the same sound bytes as DESIGN.SVD and fails for its extension; the others
    // are a FIFO, a folder and a path that does not exist.
    for (const char* name : {"x.svd", "dir.svd", "missing.svd", "design.txt"}) {
        SCOPED_TRACE(name);
        CEmbFile other;
        CEmbData target;
        EXPECT_FALSE(other.ReadFile(folder / name, target));
    }
}

TEST(EmbFile, WriteDesignOfTypesWithoutAWriterWritesNothing)
{
    CEmbData design;
    MakeDesign(design, {0x1080});
    // The lettering tests do write svd+, but pass the placed nodes along. Here the node list is
    // empty, and the design holds just the word 0x1080.
    for (const int type : {EMB_FILE_SVD_PLUS, EMB_FILE_DST, EMB_FILE_NONE}) {
        SCOPED_TRACE(type);
        CEmbFile file(type);
        // One byte is put in first, to show that a refused write empties the output instead of
        // leaving old bytes in it.
        std::vector<std::uint8_t> out {1};
        EXPECT_FALSE(file.WriteDesign(out, design, {}));
        EXPECT_TRUE(out.empty());
    }
}

TEST(EmbFile, ContainersReadOnSeveralThreadsAtOnce)
{
    SvdFixture f;
    f.blocks = {{5, 13}, {6, 13}};
    f.words.clear();
    for (int i = 0; i < 5000; ++i)
        f.words.push_back(MakeMove(i % 50 - 25, i % 7 - 3));
    f.words.insert(f.words.end(), {0x0180, 0x0000, 0x0101, 0x1080});
    const std::vector<std::uint8_t> bytes = BuildSvd(f);
    CEmbFile reference(EMB_FILE_SVD);
    CEmbData expected;
    ASSERT_TRUE(reference.ReadMemory(bytes, expected));

    // One int per thread, so no two threads write the same object. A vector<bool> would pack the
    // results into shared words and make these writes a data race.
    std::vector<int> same(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < same.size(); ++t) {
        // t is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined before those objects go away.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                CEmbFile file(EMB_FILE_SVD);
                CEmbData design;
                // The whole && chain is added as 0 or 1, so a thread whose 20 rounds all match the
                // single-threaded read ends at 20.
                same[t] += file.ReadMemory(bytes, design) && WordsOf(design) == WordsOf(expected)
                    && design.GetExtents() == expected.GetExtents();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(same, std::vector<int>(4, 20));
}

TEST(EmbFile, TheReaderProfilesDifferWhereThePreviewReadsDifferently)
{
    // Both threads have number 0. The editor turns the first into 9999 and leaves the second
    // alone; the preview keeps 0 for the first as well.
    const tagColorData sb = testing_support::FixtureColor(1, 2, 3, 10, 0, "SB");
    const tagColorData other = testing_support::FixtureColor(1, 2, 3, 11, 0, "Zero");
    EXPECT_EQ(g_EditorReaderProfile.ReadThread(sb).number, 9999);
    EXPECT_EQ(g_EditorReaderProfile.ReadThread(other).number, 0);
    EXPECT_EQ(g_PreviewReaderProfile.ReadThread(sb).number, 0);

    for (const std::int32_t mark : {0, 3, 5, -1, 40}) {
        SCOPED_TRACE(mark);
        EXPECT_EQ(g_EditorReaderProfile.ReadsPictureParameters(mark), mark == 3);
        EXPECT_EQ(g_PreviewReaderProfile.ReadsPictureParameters(mark), mark == 3 || mark == 5);
    }
    // Row counts, so the last row is 36 for the editor and 35 for the preview. Beyond it, as for
    // row 254, MakerName gives an empty string instead of reading past the table.
    EXPECT_EQ(g_EditorReaderProfile.threadMakerRows, 37);
    EXPECT_EQ(g_PreviewReaderProfile.threadMakerRows, 36);
    // The preview names makers up to row 35 only.
    EXPECT_EQ(std::u16string(g_EditorReaderProfile.MakerName(36)), g_ThreadMakerTable[36].displayName);
    EXPECT_EQ(std::u16string(g_PreviewReaderProfile.MakerName(36)), u"");
    EXPECT_EQ(std::u16string(g_PreviewReaderProfile.MakerName(35)), g_ThreadMakerTable[35].displayName);
    EXPECT_EQ(std::u16string(g_PreviewReaderProfile.MakerName(0)), u"");
    EXPECT_EQ(std::u16string(g_PreviewReaderProfile.MakerName(254)), u"");
}
