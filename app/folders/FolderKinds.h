#pragma once
// The places the Folders tree and the design browser share: the folder kinds with their
// captions and tree pictures, and the record every item of both controls carries.

#include "desktop/ListModel.h"
#include "desktop/TreeModel.h"
#include "system/Volume.h"
#include "system/types.h"

#include <cstdint>
#include <optional>

constexpr int FOLDER_KIND_FILE = -1; // a list item that is a file
constexpr int FOLDER_KIND_FOLDER = 0;
constexpr int FOLDER_KIND_MACHINE = 1;
constexpr int FOLDER_KIND_NOT_CONNECTED = 2;
constexpr int FOLDER_KIND_DESIGNS = 3;
constexpr int FOLDER_KIND_BUILT_IN = 4;
constexpr int FOLDER_KIND_MACHINE_USB = 5;
constexpr int FOLDER_KIND_PC = 6;
constexpr int FOLDER_KIND_DESKTOP = 7;
constexpr int FOLDER_KIND_DOCUMENTS = 8;
constexpr int FOLDER_KIND_DESIGN_FOLDER = 9;
constexpr int FOLDER_KIND_FIXED_DRIVE = 10;
constexpr int FOLDER_KIND_CDROM_DRIVE = 11;
constexpr int FOLDER_KIND_REMOVABLE_DRIVE = 12;
constexpr int FOLDER_KIND_FAVORITES = 13;
constexpr int FOLDER_KIND_RECENT = 14;
constexpr int FOLDER_KIND_OTHER = 15;

// Item data of every tree item and every item of the browser list. A drive place names its
// volume; every other item has none (0).
struct FOLDER_ITEM_DATA : platform::TreeItemData, platform::ListItemData {
    FOLDER_ITEM_DATA(std::int32_t k, platform::VolumeId v = 0)
        : kind(k)
        , volume(v)
    {
    }
    std::int32_t kind;
    platform::VolumeId volume;
    std::uint16_t reserved = 0;
};

// The caption's string id of a kind; 0 for kinds named by the folder or the drive, and for
// kinds without a caption.
UINT FolderKindCaption(int kind);
// The picture of a kind in the tree's image list; -1 for a file and unknown kinds.
int FolderKindTreeImage(int kind);

inline bool IsMachinePlace(int kind) { return kind >= FOLDER_KIND_NOT_CONNECTED && kind <= FOLDER_KIND_MACHINE_USB; }
inline bool IsPcPlace(int kind) { return kind >= FOLDER_KIND_DESKTOP && kind <= FOLDER_KIND_REMOVABLE_DRIVE; }
inline bool IsDrivePlace(int kind) { return kind >= FOLDER_KIND_FIXED_DRIVE && kind <= FOLDER_KIND_REMOVABLE_DRIVE; }
inline bool IsRootPage(int kind) { return kind == FOLDER_KIND_MACHINE || kind == FOLDER_KIND_PC; }

// The drive kind a volume is shown as; none for floppies, which are never shown.
std::optional<int> FolderKindOfVolume(platform::VolumeKind kind);
