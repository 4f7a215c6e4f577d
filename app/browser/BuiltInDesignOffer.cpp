/*
 * Compares the version byte of the data file with the version stored under the edition's settings
 * key, and from that asks, notes or stays silent. After a yes it makes the folders, runs the
 * import and stores the new version only when the import reports 1, so a failed run is offered
 * again on a later entry.
 */
#include "browser/BuiltInDesignOffer.h"

#include "application/HemlarkApp.h"
#include "browser/BuiltInDesignImport.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "settings/SettingsKeys.h"

namespace {

void ShowNotImportedNote(CHemlarkApp& app, HWND owner, const std::u16string& key)
{
    // A missing value counts as 1, so the note shows until the ticked box writes 0.
    if (app.GetSettings().number(key, VALUE_NOT_DOWNLOAD_MSG).value_or(1) != 1)
        return;
    platform::MessageBoxRequest box;
    box.owner = owner;
    box.stringId = IDS_BUILT_IN_NOT_IMPORTED;
    box.text = platform::loadString(IDS_BUILT_IN_NOT_IMPORTED);
    box.caption = platform::loadString(IDS_CONFIRM);
    const auto answer = platform::showTaskDialog(box, platform::loadString(IDS_DO_NOT_DISPLAY_AGAIN));
    if (answer.verified)
        app.WriteRegistryDword(key, VALUE_NOT_DOWNLOAD_MSG, 0);
}

} // namespace

bool OfferBuiltInDesignImport(CHemlarkApp& app, HWND owner, bool machineOpen)
{
    const std::u16string key = app.GetEditionSettingsKey();
    const std::int64_t registryVersion = app.GetSettings().number(key, VALUE_DESIGN_VERSION).value_or(0);
    // -1 is below the default of 0, so without an open machine or a readable file no import is
    // offered.
    std::int64_t fileVersion = -1;
    if (machineOpen) {
        if (const auto version = ReadBuiltInDesignVersion(app))
            fileVersion = *version;
    }
    if (fileVersion <= registryVersion) {
        if (registryVersion == 0)
            ShowNotImportedNote(app, owner, key);
        return false;
    }
    if (ShowStringMessage(owner, IDS_IMPORT_BUILT_IN, IDS_CONFIRM, platform::MessageIcon::Question,
            platform::MessageButtons::YesNo)
        != platform::ANSWER_YES)
        return false;
    // A fresh PC has no "Tavelnor" folder for the edition folders to go in.
    app.CreateTavelnorFolder();
    // The import makes only the category folders, one level deep, so the edition folder has to
    // exist before it runs.
    app.CreateEditionFolders();
    if (ImportBuiltInDesigns(app) == 1)
        app.WriteRegistryDword(key, VALUE_DESIGN_VERSION, DWORD(fileVersion));
    return true;
}
