#pragma once
// The Write a Design dialog's right-click menu: which items it shows for what is selected and
// where the list stands.

#include "system/types.h"

#include <string>
#include <vector>

enum class WriteSelection { None, File, Folder };

struct tagWriteMenu {
    std::vector<UINT> items; // empty: no menu
    std::vector<UINT> greyed;
    friend bool operator==(const tagWriteMenu&, const tagWriteMenu&) = default;
};

// kind is the dialog's (0 designs, 1 stitch patterns, 2 other); folderName the selected
// folder's text. A selection of more than one item counts as none.
tagWriteMenu GetWriteDesignMenu(int kind, WORD storage, int level, WriteSelection selection,
    const std::u16string& folderName);
