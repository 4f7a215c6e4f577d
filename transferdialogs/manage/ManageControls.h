#pragma once
// Which of the File Manager's buttons are enabled, from where its two lists stand.

#include "system/types.h"

#include <string>

// What the enabling rules read of the two lists.
struct tagManageListState {
    int listMode = 0;
    int pcLevel = 0;
    int pcLocationKind = 0;
    int pcChecked = 0;
    int machineLevel = 0;
    int machineLocationKind = 0;
    int machineChecked = 0;
    WORD storage = 0;
    std::u16string machinePath;
};

struct tagManageControls {
    bool pcUp = false;
    bool pcMakeFolder = false;
    bool machineUp = false;
    bool machineMakeFolder = false;
    bool send = false; // ">>"
    bool receive = false; // "<<"
    bool pcDelete = false;
    bool machineDelete = false;
    bool styleShown = true; // both "Style" buttons
    friend bool operator==(const tagManageControls&, const tagManageControls&) = default;
};

// The machine's temporary folder, which takes no new files or folders from the PC.
bool IsTemporaryFolder(std::u16string_view machinePath);

tagManageControls GetManageControls(const tagManageListState& state);
