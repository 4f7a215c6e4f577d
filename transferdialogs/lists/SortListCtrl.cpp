/*
 * Sorts rows through snapshots of their text and image; each parameter holds the row's starting
 * index, by which the comparison finds its snapshot.
 */
#include "lists/SortListCtrl.h"

#include "lists/SortOrder.h"

#include <vector>

void CSortListCtrl::SortItems()
{
    const int count = model().rowCount();
    std::vector<tagSortSnapshot> snapshots;
    snapshots.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        setItemParam(i, i);
        snapshots.push_back({model().text(i), model().image(i)});
    }
    sortItems([&](int a, int b) { return CompareSortSnapshots(snapshots[std::size_t(a)], snapshots[std::size_t(b)]); });
}
