/*
 * Turns a page of character codes into small bitmaps that can be copied each time the grid is
 * painted. Load looks up each code's strokes, draws them at double size and shrinks the result by
 * darkening, storing it under the cell's own index. Glyph then hands out pointers that the cache
 * owns, valid until the next Load or Clear.
 */
#include "monogram/GaijiGlyphCache.h"

#include "desktop/ImageSurface.h"
#include "model/lettering/GaijiStrokes.h"

#include <QImage>

#include <algorithm>

namespace {

// The character drawn at twice its size, shrunk into its cell so that no stroke is lost: each
// pixel is the bitwise AND of the pixels it covers, as a stretch copy that keeps dark on white.
QImage ShrinkKeepingStrokes(const QImage& drawn, int side)
{
    // One 32-bit layout lets the loops read and write whole rows as QRgb.
    const QImage source = drawn.convertToFormat(QImage::Format_RGB32);
    QImage shrunk(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        const int top = y * source.height() / side;
        // With a source of twice the side, row 3 covers source rows 6 and 7. The minimum of one
        // row keeps the range from being empty if the source is smaller.
        const int bottom = std::max((y + 1) * source.height() / side, top + 1);
        auto* out = reinterpret_cast<QRgb*>(shrunk.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int left = x * source.width() / side;
            const int right = std::max((x + 1) * source.width() / side, left + 1);
            // All bits set is white and the neutral start for the AND.
            QRgb pixel = 0xFFFFFFFF;
            for (int sy = top; sy < bottom; ++sy) {
                const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
                for (int sx = left; sx < right; ++sx)
                    pixel &= in[sx];
            }
            out[x] = pixel;
        }
    }
    return shrunk;
}

} // namespace

CGaijiGlyphCache::CGaijiGlyphCache() = default;
CGaijiGlyphCache::~CGaijiGlyphCache() = default;

bool CGaijiGlyphCache::Load(const std::array<tagGaijiCell, GAIJI_PAGE_CELLS>& cells, const CGaijiStrokes& strokes,
    int cellSize)
{
    Clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].code == 0)
            continue;
        const auto found = strokes.Find(cells[i].code);
        // Looked up before the cell size is tested, so missing strokes fail the load even when
        // nothing would be drawn.
        if (!found) {
            Clear();
            return false;
        }
        if (cellSize < 1)
            continue;
        const int bitmapSize = 2 * cellSize;
        platform::ImageSurface drawn(bitmapSize, bitmapSize);
        DrawGaijiStrokes(drawn, *found, bitmapSize);
        m_glyphs[i] = std::make_unique<platform::ImageSurface>(
            ShrinkKeepingStrokes(drawn.image(), cellSize), drawn.resolution());
    }
    return true;
}

void CGaijiGlyphCache::Clear()
{
    for (auto& glyph : m_glyphs)
        glyph.reset();
}

const platform::ImageSurface* CGaijiGlyphCache::Glyph(int cell) const
{
    return cell < 0 || cell >= GAIJI_PAGE_CELLS ? nullptr : m_glyphs[std::size_t(cell)].get();
}
