#pragma once
// The editor's bitmaps by resource id, drawn by the program itself.

#include "system/types.h"

#include <QImage>

// Null for an id the program has no bitmap for.
QImage LoadTavelnorBitmap(UINT id);
