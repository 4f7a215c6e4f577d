#pragma once
// What the preview panel shows for a selected path: which reader it takes, and for a design,
// which text and whether it is drawn.

#include "model/files/PictureParameters.h"

#include <filesystem>

// The preview modes the editor and the panel know.
constexpr int PREVIEW_MODE_STITCHES = 0;
constexpr int PREVIEW_MODE_MULTIPLE = 1;
constexpr int PREVIEW_MODE_ALL = 3; // the editor's: designs, layouts and stitch patterns

enum class PreviewKind { None, Design, Layout, StitchPattern };

struct tagPreviewTarget {
    PreviewKind kind = PreviewKind::None;
    int fileType = -1; // the design file type for a design
};

// A design file type under the preview's profile first, then "eld" (a "clf" shows nothing),
// then "stx" in any case; nothing for an empty path.
tagPreviewTarget PreviewTargetOf(const std::filesystem::path& path);

// Layouts are previewed in the editor's mode only.
bool PreviewsLayouts(int previewMode);

enum class DesignText { None, StitchInformation, MultipleDesign };

struct tagDesignPreviewPlan {
    DesignText text = DesignText::None;
    bool draw = false;
    friend bool operator==(const tagDesignPreviewPlan&, const tagDesignPreviewPlan&) = default;
};

// For a design that has been read: its file type, design mark and, for mode 1, the picture
// parameters of its file. A design that shows no text is not drawn either.
tagDesignPreviewPlan PlanDesignPreview(int fileType, int designMark, int previewMode,
    const tagPictureParameters& parameters);
