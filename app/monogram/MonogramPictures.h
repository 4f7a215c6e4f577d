#pragma once
// The monogram tools' own 32 x 32 pictures: the four frames, drawn from their glyphs, and the
// picture of the Delete buttons.

#include "system/types.h"

#include <QImage>

class CCompressTable;

constexpr UINT IDI_MONOGRAM_FRAME_1 = 319; // .. 322 frame 4
constexpr UINT IDI_MONOGRAM_DELETE = 323;
constexpr int MONOGRAM_PICTURE_SIZE = 32;

// The frame glyph (0x0841..0x0844) of the font, fitted into the picture; white without it.
QImage MonogramFramePicture(const CCompressTable& font, WORD frameCode);
// A frame crossed out.
QImage MonogramDeletePicture();
