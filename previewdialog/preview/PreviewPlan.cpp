/*
 * Chooses what the panel shows in two steps. PreviewTargetOf sorts a path into a design, a layout,
 * a stitch pattern or nothing. Once a design has been read, PlanDesignPreview turns its type,
 * mark, preview mode and picture parameters into a text and a draw flag. No state is kept between
 * calls.
 */
#include "preview/PreviewPlan.h"

#include "layout/LayoutFile.h"
#include "model/files/EmbFile.h"
#include "reading/PreviewParameters.h"
#include "system/Utf16.h"

namespace {

// Marks whose designs show nothing at all.
constexpr int MARK_HIDDEN_A = 1;
constexpr int MARK_HIDDEN_B = 5;
// A design of several arranged copies, with picture parameters.
constexpr int MARK_MULTIPLE = 3;

bool IsDrawnType(int fileType)
{
    switch (fileType) {
    case EMB_FILE_SVD:
    case EMB_FILE_SVD_PLUS:
    case EMB_FILE_SVP:
    case EMB_FILE_DST:
    case EMB_FILE_OML:
        return true;
    default:
        return false;
    }
}

DesignText TextOf(int designMark, int previewMode, const tagPictureParameters& parameters)
{
    switch (previewMode) {
    case PREVIEW_MODE_STITCHES:
    case PREVIEW_MODE_ALL:
        return designMark == MARK_MULTIPLE ? DesignText::None : DesignText::StitchInformation;
    case PREVIEW_MODE_MULTIPLE:
        if (designMark != MARK_MULTIPLE)
            return DesignText::None;
        // The editing size wins when both sizes are set. With the single size alone, the design
        // gets the ordinary stitch text.
        if (HasEditingSize(parameters))
            return DesignText::MultipleDesign;
        return HasSingleSize(parameters) ? DesignText::StitchInformation : DesignText::None;
    default:
        return DesignText::None;
    }
}

} // namespace

tagPreviewTarget PreviewTargetOf(const std::filesystem::path& path)
{
    if (path.empty())
        return {};
    const int fileType = CEmbFile::GetFileType(path, g_PreviewReaderProfile);
    // A recognised design type settles the matter, so the layout and stx checks run only for other
    // files.
    if (fileType != EMB_FILE_NONE)
        return {PreviewKind::Design, fileType};
    switch (CLayoutFile::GetTypeFromPath(path)) {
    case LAYOUT_FILE_ELD:
        return {PreviewKind::Layout, EMB_FILE_NONE};
    case LAYOUT_FILE_CLF:
        return {};
    default:
        break;
    }
    const std::u16string name = path.u16string();
    const std::size_t stop = name.rfind(u'.');
    // The npos test must come first, since npos + 1 wraps to 0 and a name without a dot would be
    // compared whole. For "a.b.STX" the last dot leaves "STX", which matches.
    if (stop != std::u16string::npos && platform::equalsIgnoringAsciiCase(std::u16string_view(name).substr(stop + 1), u"stx"))
        return {PreviewKind::StitchPattern, EMB_FILE_NONE};
    return {};
}

bool PreviewsLayouts(int previewMode) { return previewMode == PREVIEW_MODE_ALL; }

tagDesignPreviewPlan PlanDesignPreview(int fileType, int designMark, int previewMode,
    const tagPictureParameters& parameters)
{
    if (designMark == MARK_HIDDEN_A || designMark == MARK_HIDDEN_B)
        return {};
    const DesignText text = TextOf(designMark, previewMode, parameters);
    // A design that shows nothing is not drawn either, so no later repaint shows it.
    return {text, text != DesignText::None && IsDrawnType(fileType)};
}
