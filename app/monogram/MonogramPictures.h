#pragma once
// The letter tools' own pictures: the monogram frames and the patterns, drawn from their glyphs
// so that they show what is sewn.

#include "system/types.h"

#include <QImage>

class CCompressTable;

constexpr UINT IDI_MONOGRAM_FRAME_1 = 319; // .. 322 frame 4
constexpr int MONOGRAM_PICTURE_SIZE = 32;

// The key page buttons of the on-screen keyboards.
constexpr UINT IDB_PAGE_SMALL = 347;
constexpr UINT IDB_PAGE_ACCENTED_CAPITALS = 348;
constexpr UINT IDB_PAGE_ACCENTED_SMALL = 349;
constexpr UINT IDB_PAGE_DIGITS = 350;
constexpr UINT IDB_PAGE_CYRILLIC_CAPITALS = 351;
constexpr UINT IDB_PAGE_CYRILLIC_SMALL = 352;
constexpr UINT IDB_PAGE_CAPITALS = 362;
constexpr UINT IDB_LAYOUT_SPREAD = 353;
constexpr UINT IDB_LAYOUT_TIGHT = 354;
constexpr UINT IDI_SPACE = 355;
constexpr UINT IDB_BORDER_PATTERNS = 356; // 46 pictures
constexpr UINT IDB_NORMAL_SEW_PATTERNS = 357; // 102 pictures
constexpr int PATTERN_PICTURE_SIZE = 30;

// A glyph of the font fitted into a white square of side pixels; white without it.
QImage GlyphPicture(const CCompressTable& font, WORD code, int side);
// The frame glyph (0x0841..0x0844) of the font as its 32-pixel picture.
QImage MonogramFramePicture(const CCompressTable& font, WORD frameCode);
// A strip of count 30-pixel pictures of the glyphs from firstCode on, left to right.
QImage PatternStrip(const CCompressTable& font, WORD firstCode, int count);
// A key page button's picture: a sample of the page's characters; null for an id that is not
// a page's.
QImage PagePicture(UINT id);
// Three letter cells side by side, or spread over the width: the two layouts.
QImage LayoutPicture(bool spread);
// The open box of a space, for the "SP" buttons.
QImage SpacePicture();
