/*
 * Holds the built-in English texts and hands out the one string table built over them.
 * CPeekwellApp attaches and detaches translations on that same table, so a language change reaches
 * whoever uses the reference.
 */
#include "library/PeekwellStrings.h"

#include "text/PreviewTexts.h"

namespace {

const platform::StringEntry ENGLISH[] = {
    {PEEKWELL_TEXT_INFORMATION, u"Information"},
    {PEEKWELL_TEXT_STITCH_INFORMATION, u"Stitch Information"},
    {PEEKWELL_TEXT_MULTIPLE_DESIGN, u"Multiple Design Property"},
    {PEEKWELL_TEXT_EDITING_SIZE, u"Editing Size"},
    {PEEKWELL_TEXT_ACTUAL_SIZE, u"Actual Size"},
    {PEEKWELL_TEXT_SINGLE_EDITING_SIZE, u"Single Editing Size"},
    {PEEKWELL_TEXT_MM, u"mm"},
    {PEEKWELL_TEXT_INCH, u"inch"},
    {PEEKWELL_TEXT_TOTAL_STITCHES, u"Total Stitches"},
    {PEEKWELL_TEXT_STITCH, u"stitch"},
    {PEEKWELL_TEXT_STITCHES, u"stitches"},
    {PEEKWELL_TEXT_TOTAL_COLORS, u"Total Colors"},
    {PEEKWELL_TEXT_COLOR, u"color"},
    {PEEKWELL_TEXT_COLORS, u"colors"},
    {PEEKWELL_TEXT_SIZE_OF_DESIGN, u"Size of Design"},
    {PEEKWELL_TEXT_LAYOUT_MODE, u"Layout Mode"},
    {PEEKWELL_TEXT_SHEET_SIZE, u"Sheet Size"},
    {PEEKWELL_TEXT_DESIGN, u"design"},
    {PEEKWELL_TEXT_DESIGNS, u"designs"},
    {PEEKWELL_TEXT_LAYOUT_INFORMATION, u"Layout Information"},
    {PEEKWELL_TEXT_STITCH_WIDTH_AUTO, u"Stitch Width(Auto)"},
    {PEEKWELL_TEXT_STITCH_LENGTH_AUTO, u"Stitch Length(Auto)"},
    {PEEKWELL_TEXT_PREVIEW, u"Preview"},
    {PEEKWELL_TEXT_PATH_TOO_LONG, u"The path is too long. Choose a path of fewer than 260 characters."},
};

} // namespace

platform::Strings& PeekwellStrings()
{
    // Built on the first call and kept until the program or library ends. It has to be returned by
    // reference: setTranslations on a copy would leave the table used by the entry points
    // unchanged.
    static platform::Strings strings(ENGLISH);
    return strings;
}
