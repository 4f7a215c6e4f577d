/*
 * Saves documents to real files and checks the bytes on disk, the modified state and the message
 * boxes. SaveToFile is called directly to see which type a name leads to; the other tests go
 * through OnFileSave or saveModified, where a save can be refused, fail, or turn into Save As.
 * Most depends on what is left afterwards: a save that did not happen must keep the old file and
 * the modified state, so that no work is lost on closing.
 */
#include "DocumentFixtures.h"

#include "desktop/DialogRunner.h"
#include "libraries/LibraryFolder.h"
#include "libraries/PeekwellBinding.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "system/ByteReader.h"
#include "system/Utf16.h"
#include "testing/FileSizeLimit.h"

#include <QFileDialog>

#include <gtest/gtest.h>


using namespace document_test;

namespace {

// The format of written bytes: svd writes flags 20 at 4; svd+ and svp write 1 there, svd+
// with its date stamp at 8 and svp at 16.
int WrittenType(const std::vector<std::uint8_t>& bytes)
{
    // The flags are read first because they separate svd from the other two. Those share the value
    // 1, and the place of the stamp tells them apart.
    platform::ByteReader reader(bytes);
    const auto flags = reader.readU32At(4);
    if (flags == 20)
        return EMB_FILE_SVD;
    if (flags != 1)
        return EMB_FILE_NONE;
    return reader.readU8At(8) == '2' ? EMB_FILE_SVD_PLUS : reader.readU8At(16) == '2' ? EMB_FILE_SVP : EMB_FILE_NONE;
}

// A node of count words, taken straight into the node list (past the insert limits).
std::unique_ptr<CEmbNode> NodeOf(int count)
{
    auto design = std::make_unique<CEmbData>();
    CEmbFile file(EMB_FILE_SVD);
    // This is EXPECT and not ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(file.ReadMemory(Svd(39, count), *design));
    // The extents are worked out from the words, so this has to follow the read.
    design->UpdateExtents();
    return design;
}

// The standard dialog everywhere in these tests: no preview library where it is looked for.
struct WithoutPeekwell {
    // The library is freed before the folder changes, so that one bound by an earlier test does
    // not open its own dialog in place of the scripted one.
    WithoutPeekwell()
    {
        FreePeekwell();
        SetLibraryFolder(testing_support::freshFolder("NoLibraries"));
    }
    ~WithoutPeekwell() { SetLibraryFolder({}); }
};

} // namespace

TEST(DocumentSave, TheTypeFollowsTheExtensionAndOtherNamesTakeSvdPlusOrSvp)
{
    // A known extension decides alone, in upper or lower case, and even svd for a design with a
    // picture. The picture counts for an unknown extension: a.abc becomes svd+ without one, b.abc
    // becomes svp with one.
    const struct {
        const char* name;
        bool picture;
        int type;
    } cases[] = {
        {"a.svd", false, EMB_FILE_SVD},
        {"a.SVD+", false, EMB_FILE_SVD_PLUS},
        {"a.svp", false, EMB_FILE_SVP},
        {"a.abc", false, EMB_FILE_SVD_PLUS},
        {"b.abc", true, EMB_FILE_SVP},
        {"b.svd", true, EMB_FILE_SVD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSetup s("DocumentSaveTypes");
        ASSERT_TRUE(s.document.AddPatterns(c.picture ? Svp({0xFF, 0xD8, 1}) : Svd(), c.picture ? EMB_FILE_SVP : EMB_FILE_SVD));
        ASSERT_TRUE(s.document.SaveToFile(s.folder / c.name));
        const auto written = testing_support::readBytes(s.folder / c.name);
        EXPECT_EQ(WrittenType(written), c.type);
        // What was written reads back as one design of its type.
        CEmbFile back(c.type);
        // WrittenType looks at a few bytes of the header, so reading the design back checks the
        // rest of the file too.
        CEmbData design;
        EXPECT_TRUE(back.ReadMemory(written, design));
    }
}

TEST(DocumentSave, RefusedAndFailingSavesLeaveTheOldFileAndTheDocumentModified)
{
    const std::vector<std::uint8_t> old = {'o', 'l', 'd', 0, 1, 2};
    // A refusal by the limit shows its reason and then the general save message; a failed write
    // shows the general one alone.
    const struct {
        const char* what;
        bool tooLarge;
        std::vector<UINT> boxes;
    } cases[] = {
        {"refused by the stitch limit", true, {10517, 10520}},
        {"write fails", false, {10520}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentSetup s("DocumentSaveRefused");
        const auto path = s.Write("rose.svd", old);
        s.document.setPath(path, false);
        if (c.tooLarge) {
            // Two nodes of 100000 words make exactly 200000, which would still be allowed on its
            // own.
            s.document.AppendNode(NodeOf(100000));
            s.document.AppendNode(NodeOf(100000)); // the jump between them passes the limit
        } else {
            s.document.AppendNode(NodeOf(10));
        }
        // Set by hand, so that the check after the save shows the state was kept and not that it
        // was unset from the start.
        s.document.setModified(true);
        {
            // The limit ends with the inner block, so it covers the save and nothing after it.
            const testing_support::FileSizeLimit limit(64);
            s.document.OnFileSave();
        }
        // The six old bytes survive, so the target must not be emptied or overwritten before the
        // new content is complete.
        EXPECT_EQ(testing_support::readBytes(path), old);
        EXPECT_TRUE(s.document.isModified());
        EXPECT_FALSE(s.document.GetSaveResult());
        std::vector<UINT> shown;
        for (const auto& b : s.boxes.shown())
            shown.push_back(b.stringId);
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(s.boxes.shown().back().icon, platform::MessageIcon::Warning);
    }
}

TEST(DocumentSave, ASaveMarksTheSavedStateAndTheDocumentUnmodified)
{
    DocumentSetup s("DocumentSaveDone");
    const auto path = s.Write("rose.svd", {1, 2, 3});
    s.document.setPath(path, false);
    // InsertDesign and not AddPatterns, because the test needs a document that is modified and has
    // a history record to mark as saved.
    s.document.InsertDesign(Svd(), EMB_FILE_SVD);
    ASSERT_TRUE(s.document.isModified());
    s.document.OnFileSave();
    EXPECT_FALSE(s.document.isModified());
    EXPECT_TRUE(s.document.GetRecords().IsAtSavedState());
    EXPECT_EQ(WrittenType(testing_support::readBytes(path)), EMB_FILE_SVD);
    EXPECT_TRUE(s.boxes.shown().empty());
}

TEST(DocumentSave, SaveModifiedAsksAndOnlyASaveThatHappenedLetsGo)
{
    // The expected value is what saveModified returns, true when the document may be let go. In
    // print preview the Save command is disabled, so a Yes saves nothing and the document has to
    // be kept.
    const struct {
        const char* what;
        int answer;
        bool printPreview;
        bool expected;
        bool saved;
    } cases[] = {
        {"yes saves", platform::ANSWER_YES, false, true, true},
        {"no lets go", platform::ANSWER_NO, false, true, false},
        {"cancel keeps", platform::ANSWER_CANCEL, false, false, false},
        {"yes in print preview saves nothing", platform::ANSWER_YES, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentSetup s("DocumentSaveModified");
        const auto path = s.Write("rose.svd", {1});
        s.document.setPath(path, false);
        s.document.InsertDesign(Svd(), EMB_FILE_SVD);
        s.frame.printPreview = c.printPreview;
        // The answer has to be waiting before saveModified is called, because the question is
        // asked inside that call.
        s.boxes.answer(c.answer);
        EXPECT_EQ(s.document.saveModified(), c.expected);
        ASSERT_FALSE(s.boxes.shown().empty());
        EXPECT_EQ(s.boxes.shown()[0].stringId, 10527u);
        EXPECT_EQ(platform::utf16ToUtf8(s.boxes.shown()[0].text), "Save changes to rose.svd");
        EXPECT_EQ(s.boxes.shown()[0].buttons, platform::MessageButtons::YesNoCancel);
        // The file starts with one byte, so a longer one means that the save took place.
        EXPECT_EQ(testing_support::readBytes(path).size() > 1, c.saved);
    }
    DocumentSetup s("DocumentSaveUnmodified");
    EXPECT_TRUE(s.document.saveModified());
    EXPECT_TRUE(s.boxes.shown().empty());
}

TEST(DocumentSave, SaveOfADstDocumentGoesToSaveAsWithTheNameMadeSvdPlus)
{
    // Declared first, so the standard dialog is in force for the whole test and the folder is
    // reset when it ends.
    const WithoutPeekwell standard;
    DocumentSetup s("DocumentSaveDst");
    ASSERT_TRUE(s.document.onOpenDocument(s.Write("rose.dst", Dst(300, 300))));
    s.document.setPath(s.folder / "rose.dst", false);
    platform::ScriptedDialogs dialogs;
    QString offered;
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        // The dialog is gone once the command returns, so its choice is copied here. value(0)
        // gives an empty string for an empty list, which then fails the check below.
        offered = dialog.selectedFiles().value(0);
        EXPECT_EQ(dialog.windowTitle(), "Save As");
        EXPECT_EQ(dialog.nameFilters().size(), 2); // without a picture: svd+ and svd
        dialog.selectFile(QString::fromStdString((s.folder / "rose.svd+").string()));
    });
    // A dst document is not written back as dst: Save offers rose.dst as rose.svd+, and the
    // document takes over the accepted name as path and title.
    s.document.OnFileSave();
    EXPECT_TRUE(offered.endsWith("/rose.svd+")) << offered.toStdString();
    EXPECT_EQ(WrittenType(testing_support::readBytes(s.folder / "rose.svd+")), EMB_FILE_SVD_PLUS);
    EXPECT_EQ(s.document.path(), s.folder / "rose.svd+");
    EXPECT_EQ(s.document.title(), u"rose.svd+");
}
