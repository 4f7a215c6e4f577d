/*
 * Derives every button state from one snapshot of the two lists. Nothing is kept between calls, so
 * a result holds only for the levels, check counts and storage passed in. The temporary folder
 * test is shared with the right-click menus.
 */
#include "manage/ManageControls.h"

#include "lists/FileNameRules.h"
#include "lists/FolderInfo.h"
#include "model/machine/MachineLink.h"
#include "system/Utf16.h"

namespace {

constexpr int MACHINE_FOLDER_DEPTH = 4; // new machine folders only down to this level

} // namespace

bool IsTemporaryFolder(std::u16string_view machinePath)
{
    return platform::equalsIgnoringAsciiCase(machinePath, u"\\EMB\\(TempSave)");
}

tagManageControls GetManageControls(const tagManageListState& s)
{
    const bool temporary = IsTemporaryFolder(s.machinePath);
    const bool patterns = s.listMode == LIST_MODE_STITCH_PATTERNS;
    tagManageControls c;
    c.pcUp = s.pcLevel >= 1;
    c.pcMakeFolder = s.pcLevel >= 1;
    c.machineUp = s.machineLevel >= 1;
    // A level 4 folder still takes a new subfolder, level 5 does not.
    c.machineMakeFolder = s.machineLevel >= 1 && s.machineLevel <= MACHINE_FOLDER_DEPTH && !temporary
        && !(patterns && s.storage == STORAGE_BUILT_IN);
    // In stitch pattern mode the built-in location counts as open even at level 0, so sending
    // needs no folder opened first.
    const bool machineOpen = s.machineLevel >= 1 || (patterns && s.machineLocationKind == STORAGE_BUILT_IN);
    c.send = s.pcChecked > 0 && !temporary && machineOpen;
    // The drive list of "Computer" is no folder to receive into.
    c.receive = s.machineChecked > 0 && s.pcLevel >= 1
        && !(s.pcLevel == 1 && s.pcLocationKind == PC_LOCATION_COMPUTER);
    c.pcDelete = s.pcChecked > 0;
    c.machineDelete = s.machineChecked > 0;
    c.styleShown = s.listMode != LIST_MODE_ORD;
    return c;
}
