#pragma once
// Command words of a glyph's stroke data. A command word has 0xFF in its high byte; a word
// without it, where a command is expected, repeats the last command with new coordinates.

#include "system/types.h"

constexpr WORD GLYPH_CMD_MOVE = 0xFF01; // point P: jump to P
constexpr WORD GLYPH_CMD_COLOR = 0xFF10;
constexpr WORD GLYPH_CMD_LINE = 0xFF20; // point B: running stitches from the current point
constexpr WORD GLYPH_CMD_SATIN = 0xFF21; // A, B, C, D (C, D when it continues a satin)
constexpr WORD GLYPH_CMD_ARC_LINE = 0xFF30; // B, C: running stitches on the circle A, B, C
constexpr WORD GLYPH_CMD_ARC_SATIN = 0xFF31; // A..F (C..F when it continues a satin)
constexpr WORD GLYPH_CMD_STITCH = 0xFF50; // point P: one stitch
constexpr WORD GLYPH_CMD_ENTRY = 0xFF60; // section, 0xFF61, a command word, point P
constexpr WORD GLYPH_CMD_ENTRY_CLOSE = 0xFF61;
constexpr WORD GLYPH_CMD_EXIT = 0xFF70; // section, 0xFF71, a command word, point P
constexpr WORD GLYPH_CMD_EXIT_CLOSE = 0xFF71;
constexpr WORD GLYPH_CMD_SPLIT_ON = 0xFF80; // split long satin stitches from here on
constexpr WORD GLYPH_CMD_SPLIT_OFF = 0xFF81;
constexpr WORD GLYPH_CMD_NOT_COLUMNS = 0xFF90; // section sewn in rows and arcs only
constexpr WORD GLYPH_CMD_NOT_COLUMNS_CLOSE = 0xFF91;
constexpr WORD GLYPH_CMD_COLUMNS_ONLY = 0xFFA0; // section sewn in columns only
constexpr WORD GLYPH_CMD_COLUMNS_ONLY_CLOSE = 0xFFA1;
constexpr WORD GLYPH_CMD_REFERENCE = 0xFFF0; // x0, y0 (16-bit), point P: reference = P - (x0, y0)
constexpr WORD GLYPH_CMD_END = 0xFFFF;

constexpr bool IsGlyphCommand(WORD word) { return (word >> 8) == 0xFF; }
