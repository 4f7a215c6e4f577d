#pragma once
// The one order of every file list: place, device and folder icons (image indices below 12)
// first, grouped by image index, then everything else; by upper-cased name within each.

#include <string>

// What an item is sorted by, taken afresh on every sort.
struct tagSortSnapshot {
    std::u16string text; // at most 259 code units are compared
    int image = 0;
};

// Negative when a comes before b, 0 when they are equal, positive after.
int CompareSortSnapshots(const tagSortSnapshot& a, const tagSortSnapshot& b);
