#pragma once
// A list that keeps its items in the one order of every file list (SortOrder.h). Sorting
// overwrites every item's parameter with its index, so no list built on it keeps data there.

#include "desktop/ListView.h"

class CSortListCtrl : public platform::ListView {
public:
    using platform::ListView::ListView;

    void SortItems();
};
