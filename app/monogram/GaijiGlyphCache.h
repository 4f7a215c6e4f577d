#pragma once
// The characters of the extra-character grid's page, each drawn once from its strokes into a
// square bitmap of twice the cell size and shrunk to the cell, ready to be copied whenever the
// grid paints.

#include "model/lettering/GaijiTable.h"

#include <array>
#include <memory>

class CGaijiStrokes;

namespace platform {
class ImageSurface;
}

class CGaijiGlyphCache {
public:
    CGaijiGlyphCache();
    ~CGaijiGlyphCache();

    // Draws the character of every cell that holds one; false, leaving the cache empty, when the
    // stroke file has no entry for one of them. Cells under one pixel draw nothing.
    bool Load(const std::array<tagGaijiCell, GAIJI_PAGE_CELLS>& cells, const CGaijiStrokes& strokes, int cellSize);
    void Clear();
    // The cell's character at the cell size; null for an empty cell or one not drawn.
    const platform::ImageSurface* Glyph(int cell) const;

private:
    std::array<std::unique_ptr<platform::ImageSurface>, GAIJI_PAGE_CELLS> m_glyphs;
};
