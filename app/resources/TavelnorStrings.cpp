/*
 * Pairs string ids with the English texts and keeps them in one table object for the whole
 * process. The array is the starting content; the accessor at the end builds the table from it on
 * the first call and hands out the same object from then on. A language put into that object is
 * therefore seen by whoever asks next, until it is taken out again.
 */
#include "resources/TavelnorStrings.h"

#include "desktop/Strings.h"
#include "desktop/print/EmbPrint.h"
#include "resources/StringIds.h"

namespace {

// Some texts have a form that must be kept. A file filter is a run of label and pattern pairs
// parted by bars and closed by a double bar, so a new file type needs both halves.
// IDS_SAVE_CHANGES carries a %s, IDS_HELP_MISSING ends in an arrow because the path is appended to
// it, and an & marks the menu letter after it, as in Cu&t. Limits such as 50 patterns are plain
// text here and do not follow the code.
const platform::StringEntry ENGLISH[] = {
    {IDS_DESIGN, u"Design"},
    {IDS_SIZE, u"Size"},
    {IDS_ANGLE, u"Angle"},
    {CEmbPrint::IDS_DESIGN_SIZE, u"Design Size"},
    {IDS_HOOP_TY1, u"Hoop TY1"},
    {IDS_HOOP_TY2, u"Hoop TY2"},
    {IDS_HOOP_TY3, u"Hoop TY3"},
    {IDS_HOOP_TY4, u"Hoop TY4"},
    {IDS_HOOP_TY5, u"Hoop TY5"},
    {IDS_HOOP_TY6, u"Hoop TY6"},
    {IDS_HOOP_TY7, u"Hoop TY7"},
    {IDS_HOOP_TY8, u"Hoop TY8"},
    {IDS_HOOP_SIZE_100X40, u"100x40mm"},
    {IDS_HOOP_SIZE_140X140, u"140x140mm"},
    {IDS_HOOP_SIZE_200X200, u"200x200mm"},
    {IDS_HOOP_SIZE_140X200, u"140x200mm"},
    {IDS_HOOP_SIZE_200X280, u"200x280mm"},
    {IDS_HOOP_SIZE_100X90, u"100x90mm"},
    {IDS_HOOP_SIZE_184X184, u"184x184mm"},
    {IDS_HOOP_SIZE_200X360, u"200x360mm"},
    {IDS_FILTER_OPEN, u"Embroidery Files (*.svd;*.svd+;*.svp;*.dst)|*.svd; *.svd+; *.svp; *.dst|SVD File (*.svd)|*.svd|"
                      u"SVD+ File (*.svd+)|*.svd+|SVP File (*.svp)|*.svp|DST File (*.dst)|*.dst||"},
    {IDS_FILTER_SAVE_PICTURE, u"SVP File (*.svp)|*.svp|SVD+ File (*.svd+)|*.svd+|SVD File (*.svd)|*.svd||"},
    {IDS_FILTER_SAVE, u"SVD+ File (*.svd+)|*.svd+|SVD File (*.svd)|*.svd||"},
    {IDS_UNTITLED, u"Untitled"},
    {IDS_CONFIRM, u"Confirm"},
    {IDS_WARNING, u"Warning"},
    {IDS_TOO_MANY_PATTERNS, u"Number of the imported pattern exceeds the limit (50 patterns)."},
    {IDS_LARGER_THAN_SELECTED_HOOP, u"The embroidery design is larger than the selected hoop size."},
    {IDS_REPLACE_BACKGROUND, u"Replace the background image?"},
    {IDS_TOO_MANY_STITCHES, u"Stitch counts exceed the limit (200,000 stitches)."},
    {IDS_TOO_MANY_LAYERS, u"Number of layers (sections) exceeds the limit (200 layers)."},
    {IDS_LARGER_THAN_HOOP, u"The embroidery design is larger than the hoop size."},
    {IDS_SAVE_FAILED, u"Failed to save the file."},
    {IDS_OPEN_FAILED, u"Failed to open the file."},
    {IDS_STIPPLING_DESIGN, u"Ormeline stippling design cannot be edited."},
    {IDS_SAVE_CHANGES, u"Save changes to %s"},
    {IDS_CUTWORK_DESIGN, u"Cutwork design cannot be edited."},
    {IDS_FERRYDESK_MISSING, u"Error in loading Ferrydesk.dll.\nData manager function is limited.\nReinstall the "
                            u"application to solve this problem."},
    {IDS_HELP_MISSING, u"Missing the help file  ->  "},
    {IDS_EDIT_MENU, u"Edit"},
    {IDS_TITLE_OPEN, u"Open"},
    {IDS_TITLE_SAVE_AS, u"Save As"},
    {IDS_ABOUT_TITLE, u"About Tavelnor"},
    {IDS_ABOUT_VERSION, u"Tavelnor, Version 2.00"},
    {IDS_APP_TITLE, u"Tavelnor"},
    {IDS_MENU_CUT, u"Cu&t"},
    {IDS_MENU_COPY, u"&Copy"},
    {IDS_MENU_PASTE, u"&Paste"},
    {IDS_FOLDERS_PANE, u"Folders"},
    {IDS_FOLDER_DESIGNS, u"Designs"},
    {IDS_FOLDER_BUILT_IN, u"Built-in"},
    {IDS_FOLDER_MACHINE_USB, u"USB flash drive"},
    {IDS_FOLDER_DESIGN_FOLDER, u"Design Folder"},
    {IDS_FOLDER_RECENT, u"Recent Design"},
    {IDS_FOLDER_DOCUMENTS, u"Documents"},
    {IDS_FOLDER_FAVORITES, u"Favorites"},
    {IDS_FOLDER_MACHINE, u"Machine"},
    {IDS_FOLDER_PC, u"PC"},
    {IDS_FOLDER_NOT_CONNECTED, u"Not connected"},
    {IDS_FOLDER_DESKTOP, u"Desktop"},
};

} // namespace

platform::Strings& TavelnorStrings()
{
    // Built at the first call and once, even when two threads make that call together. Later
    // changes to the table get no such protection from the static.
    static platform::Strings strings(ENGLISH);
    return strings;
}
