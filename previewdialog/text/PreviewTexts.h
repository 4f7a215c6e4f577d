#pragma once
// The information texts of the preview panel, built from the library's string table through a
// lookup, with every number formatted without the locale.

#include "model/files/PictureParameters.h"
#include "system/types.h"

#include <cstdint>
#include <functional>
#include <string>

class CLayoutFile;
class CStxFile;

// Ids of the library's string table.
enum : int {
    PEEKWELL_TEXT_INFORMATION = 10001,
    PEEKWELL_TEXT_STITCH_INFORMATION = 10002,
    PEEKWELL_TEXT_MULTIPLE_DESIGN = 10003,
    PEEKWELL_TEXT_EDITING_SIZE = 10004,
    PEEKWELL_TEXT_ACTUAL_SIZE = 10005,
    PEEKWELL_TEXT_SINGLE_EDITING_SIZE = 10006,
    PEEKWELL_TEXT_MM = 10007,
    PEEKWELL_TEXT_INCH = 10008,
    PEEKWELL_TEXT_TOTAL_STITCHES = 10009,
    PEEKWELL_TEXT_STITCH = 10010,
    PEEKWELL_TEXT_STITCHES = 10011,
    PEEKWELL_TEXT_TOTAL_COLORS = 10012,
    PEEKWELL_TEXT_COLOR = 10013,
    PEEKWELL_TEXT_COLORS = 10014,
    PEEKWELL_TEXT_SIZE_OF_DESIGN = 10015,
    PEEKWELL_TEXT_LAYOUT_MODE = 10016,
    PEEKWELL_TEXT_SHEET_SIZE = 10017,
    PEEKWELL_TEXT_DESIGN = 10018,
    PEEKWELL_TEXT_DESIGNS = 10019,
    PEEKWELL_TEXT_LAYOUT_INFORMATION = 10020,
    PEEKWELL_TEXT_STITCH_WIDTH_AUTO = 10021,
    PEEKWELL_TEXT_STITCH_LENGTH_AUTO = 10022,
};

using PreviewTextLookup = std::function<std::u16string(int id)>;

// The group box caption (a text id) and the information text.
struct tagPreviewText {
    int caption = PEEKWELL_TEXT_INFORMATION;
    std::u16string text;
};

// Millimetres in inches to two places: floor(mm / 25.4 x 100 + 0.5) / 100.
double MillimetresToInches(double mm);

// Stitch count, colour-block count and the size of the design's rectangle (0.1 mm).
tagPreviewText StitchInformationText(std::int64_t stitches, std::int64_t colors, const RECT& rect, bool metric,
    const PreviewTextLookup& text);
// The editing size, the actual size with the counts, and the single size.
tagPreviewText MultipleDesignText(const tagPictureParameters& parameters, bool metric, const PreviewTextLookup& text);
// The layout mode caption, the sheet size and the header's design count.
tagPreviewText LayoutInformationText(const CLayoutFile& layout, const PreviewTextLookup& text);
// The stitch count and the automatic stitch width and length.
tagPreviewText StxInformationText(const CStxFile& stx, const PreviewTextLookup& text);
