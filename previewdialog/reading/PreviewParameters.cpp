/*
 * Hands out a design's picture parameters, or says that it has none, and tests their size pairs.
 */
#include "reading/PreviewParameters.h"

#include "model/files/EmbFile.h"

namespace {

constexpr std::int32_t NO_PARAMETERS = -1;

} // namespace

bool GetPreviewParameters(const CEmbFile& file, tagPictureParameters& out)
{
    const tagPictureParameters& stored = file.GetPictureParameters();
    if (stored.unitFlag == NO_PARAMETERS) {
        // A caller that ignores the result still gets zero sizes, which both size tests below
        // reject.
        out = {.first = 0, .second = 0, .nx = 0, .ny = 0, .unitFlag = 0};
        return false;
    }
    out = stored;
    return true;
}

// A NaN is not above 0, so it is no size.
bool HasEditingSize(const tagPictureParameters& p) { return p.editWidth > 0 && p.editHeight > 0; }

bool HasSingleSize(const tagPictureParameters& p) { return p.singleWidth > 0 && p.singleHeight > 0; }
