#pragma once
// The pictures of the ribbon's galleries, drawn here: hoop items show the hoop's sewing area to
// scale with its size text, font items the font's name.

#include "hoops/MachineHoopTable.h"

#include <QImage>

#include <string>
#include <vector>

// One item per row of the hoop table, side by side, each itemWidth wide.
QImage HoopGalleryStrip(const std::vector<machine_hoop_info>& rows, int itemWidth, int height);
// One item per name, side by side.
QImage FontGalleryStrip(const std::vector<std::u16string>& names, int itemWidth, int height);
