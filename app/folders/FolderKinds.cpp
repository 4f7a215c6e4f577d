/*
 * Turns a folder kind into its caption id and tree picture through one table, and a volume kind
 * into one of the drive kinds. The table has no key column, so its rows must stay in the order of
 * the FOLDER_KIND_ constants.
 */
#include "folders/FolderKinds.h"

#include "resources/StringIds.h"

#include <iterator>

namespace {

struct tagFolderKindInfo {
    UINT caption;
    int treeImage;
};

// Indexed by kind, 0 to 15.
constexpr tagFolderKindInfo FOLDER_KINDS[] = {
    {0, 3}, // folder: its own name
    {IDS_FOLDER_MACHINE, 0},
    {IDS_FOLDER_NOT_CONNECTED, 9},
    {IDS_FOLDER_DESIGNS, 2},
    {IDS_FOLDER_BUILT_IN, 2},
    {IDS_FOLDER_MACHINE_USB, 13},
    {IDS_FOLDER_PC, 1},
    {IDS_FOLDER_DESKTOP, 14},
    {IDS_FOLDER_DOCUMENTS, 2},
    {IDS_FOLDER_DESIGN_FOLDER, 3},
    {0, 6}, // drives: the volume's display name
    {0, 7},
    {0, 8},
    {IDS_FOLDER_FAVORITES, 10},
    {IDS_FOLDER_RECENT, 11},
    {0, 12},
};

const tagFolderKindInfo* KindInfo(int kind)
{
    // FOLDER_KIND_FILE is -1 and would index before the table, 16 would index past it. Both give
    // null, which the two callers turn into 0 and -1.
    if (kind < 0 || kind >= int(std::size(FOLDER_KINDS)))
        return nullptr;
    return &FOLDER_KINDS[kind];
}

} // namespace

UINT FolderKindCaption(int kind)
{
    const tagFolderKindInfo* info = KindInfo(kind);
    return info ? info->caption : 0;
}

int FolderKindTreeImage(int kind)
{
    const tagFolderKindInfo* info = KindInfo(kind);
    return info ? info->treeImage : -1;
}

std::optional<int> FolderKindOfVolume(platform::VolumeKind kind)
{
    switch (kind) {
    case platform::VolumeKind::Fixed:
        return FOLDER_KIND_FIXED_DRIVE;
    case platform::VolumeKind::Optical:
        return FOLDER_KIND_CDROM_DRIVE;
    case platform::VolumeKind::Removable:
        return FOLDER_KIND_REMOVABLE_DRIVE;
    // Shares the empty result with a volume kind that has no case here.
    case platform::VolumeKind::Floppy:
        break;
    }
    return std::nullopt;
}
