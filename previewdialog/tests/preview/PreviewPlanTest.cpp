/*
 * Checks the decisions taken before anything is drawn. The extension first chooses the kind of
 * preview, and for a design also its file type. The file type, design mark, preview mode and
 * picture parameters then decide which text is shown and whether the design is drawn. All of it is
 * plain calculation on values, so no files are opened and the paths need not exist.
 */
#include "preview/PreviewPlan.h"

#include "model/files/FileType.h"

#include <gtest/gtest.h>

TEST(PreviewPlan, DispatchByExtension)
{
    const struct {
        const char* path;
        PreviewKind kind;
        int fileType;
    } cases[] = {
        {"/d/a.svd", PreviewKind::Design, EMB_FILE_SVD},
        {"/d/a.SVP", PreviewKind::Design, EMB_FILE_SVP},
        {"/d/a.dst", PreviewKind::Design, EMB_FILE_DST},
        {"/d/a.svb", PreviewKind::Design, EMB_FILE_SVB},
        {"/d/a.oml", PreviewKind::Design, EMB_FILE_OML},
        {"/d/a.eld", PreviewKind::Layout, -1},
        {"/d/a.clf", PreviewKind::None, -1},
        {"/d/a.stx", PreviewKind::StitchPattern, -1},
        {"/d/a.StX", PreviewKind::StitchPattern, -1},
        {"/d/a.stxx", PreviewKind::None, -1},
        {"/d/a.txt", PreviewKind::None, -1},
        {"/d/stx", PreviewKind::None, -1},
        {"", PreviewKind::None, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const tagPreviewTarget target = PreviewTargetOf(c.path);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.fileType, c.fileType);
    }
    EXPECT_TRUE(PreviewsLayouts(PREVIEW_MODE_ALL));
    EXPECT_FALSE(PreviewsLayouts(PREVIEW_MODE_STITCHES));
    EXPECT_FALSE(PreviewsLayouts(PREVIEW_MODE_MULTIPLE));
}

TEST(PreviewPlan, DesignTextAndDrawingByMarkAndMode)
{
    // Left at its defaults, which count as having neither size.
    tagPictureParameters none;
    tagPictureParameters editing;
    editing.editWidth = 100;
    editing.editHeight = 50;
    // This one has both sizes, so the cases that use it also show that the editing size is
    // preferred to the single size.
    editing.singleWidth = 10;
    editing.singleHeight = 10;
    tagPictureParameters single;
    single.singleWidth = 10;
    single.singleHeight = 5;
    using T = DesignText;
    const struct {
        const char* name;
        int fileType;
        int mark;
        int mode;
        const tagPictureParameters* parameters;
        tagDesignPreviewPlan plan;
    } cases[] = {
        {"plain svd, mode 3", EMB_FILE_SVD, 0, 3, &none, {T::StitchInformation, true}},
        {"plain svd, mode 0", EMB_FILE_SVD, 0, 0, &none, {T::StitchInformation, true}},
        {"mark 1", EMB_FILE_SVP, 1, 3, &none, {T::None, false}},
        {"mark 5", EMB_FILE_SVP, 5, 1, &editing, {T::None, false}},
        {"mark 3 in mode 3 shows nothing and is not drawn", EMB_FILE_SVP, 3, 3, &editing, {T::None, false}},
        {"mark 3 in mode 0", EMB_FILE_SVP, 3, 0, &editing, {T::None, false}},
        {"mark 3 in mode 1 with an editing size", EMB_FILE_SVP, 3, 1, &editing, {T::MultipleDesign, true}},
        {"mark 3 in mode 1 with a single size", EMB_FILE_SVP, 3, 1, &single, {T::StitchInformation, true}},
        {"mark 3 in mode 1 without sizes", EMB_FILE_SVP, 3, 1, &none, {T::None, false}},
        {"mark 0 in mode 1", EMB_FILE_SVP, 0, 1, &editing, {T::None, false}},
        {"oml in mode 1", EMB_FILE_OML, 3, 1, &editing, {T::MultipleDesign, true}},
        {"svb shows its text undrawn", EMB_FILE_SVB, 0, 3, &none, {T::StitchInformation, false}},
        {"dst", EMB_FILE_DST, 0, 3, &none, {T::StitchInformation, true}},
        {"another mode", EMB_FILE_SVD, 0, 2, &none, {T::None, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanDesignPreview(c.fileType, c.mark, c.mode, *c.parameters), c.plan);
    }
}
