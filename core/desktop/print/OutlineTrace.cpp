// The outline template: the drawn area of a monochrome bitmap reduced to the edges of its runs,
// and the edges traced as chains of lines.

#include "desktop/print/EmbPrint.h"

#include "system/Rounding.h"

#include <cstddef>
#include <cstdint>

namespace {

// A raster larger than this is refused (a hoop-sized canvas at screen resolution takes about
// one million cells).
constexpr std::int64_t RASTER_MAX_CELLS = std::int64_t(64) << 20;

constexpr BYTE CELL_SET = 1;
// A bit of its own, so that marking a cell leaves its CELL_SET bit for the run tests of its
// neighbours and of the other direction.
constexpr BYTE CELL_EDGE = 2; // marked while the runs are read

constexpr platform::Pen TRACE_PEN {platform::PenStyle::Solid, 1, RGB(0, 0, 0)};
constexpr platform::Resolution SCREEN {platform::SCREEN_DPI, platform::SCREEN_DPI};

// The bounds a step needs are held as data, so that TraceEdges can reject a step before it
// computes the neighbour's index.
enum class Side { Right, Left, None };
enum class Level { Down, Up, None };

// The neighbours a chain goes on to, in the order they are tried.
struct tagStep {
    int dx;
    int dy;
    Side side; // which bound the step needs
    Level level;
};
// The first neighbour that is set wins, so this order decides the path of a chain: it goes right
// and down before it turns left and up.
constexpr tagStep STEPS[] = {
    {1, 0, Side::Right, Level::None}, // right
    {1, 1, Side::Right, Level::Down}, // down-right
    {0, 1, Side::None, Level::Down}, // down
    {-1, 1, Side::Left, Level::Down}, // down-left
    {-1, 0, Side::Left, Level::None}, // left
    {-1, -1, Side::Left, Level::Up}, // up-left
    {0, -1, Side::None, Level::Up}, // up
    {1, -1, Side::Right, Level::Up}, // up-right
};

} // namespace

bool CEmbPrint::MakeRaster(std::span<const BYTE> bits, int width, int height, int bytesPerRow)
{
    // The old raster goes first, so that a refusal below leaves an empty raster of size 0 by 0 and
    // not the one of an earlier bitmap.
    m_raster = {};
    m_rasterWidth = m_rasterHeight = 0;
    // The products are taken in 64 bits, since a large row size times 8 or times the height could
    // overflow an int and pass the check.
    if (width <= 0 || height <= 0 || std::int64_t(bytesPerRow) * 8 < width)
        return false;
    if (std::int64_t(bytesPerRow) * height > std::int64_t(bits.size()))
        return false;
    // One clear cell on each side: the bitmap's own cells lie at 1 to width and 1 to height, and
    // the cells at 0 and width + 1 stay 0.
    const std::int64_t rasterWidth = std::int64_t(width) + 2;
    const std::int64_t rasterHeight = std::int64_t(height) + 2;
    if (rasterWidth * rasterHeight > RASTER_MAX_CELLS)
        return false;
    m_raster.assign(std::size_t(rasterWidth * rasterHeight), 0);
    m_rasterWidth = int(rasterWidth);
    m_rasterHeight = int(rasterHeight);
    for (int r = 0; r < height; ++r) {
        const BYTE* row = bits.data() + std::size_t(r) * std::size_t(bytesPerRow);
        // Skips the border row above and the border cell at the left.
        BYTE* cells = m_raster.data() + std::size_t(r + 1) * std::size_t(rasterWidth) + 1;
        // Column 10, for example, is in byte 10 >> 3 = 1 under the mask 0x80 >> 2 = 0x20; a clear
        // bit there means drawn and sets the cell.
        for (int x = 0; x < width; ++x)
            cells[x] = (row[x >> 3] & (0x80 >> (x & 7))) == 0 ? CELL_SET : 0;
    }
    MarkEdges();
    return true;
}

// Reduces each filled area to its rim by reading runs along the rows and then along the columns. A
// cell stays if it ends a run in either direction, so a filled 3 by 3 block keeps its 8 outer
// cells and loses the middle one.
void CEmbPrint::MarkEdges()
{
    const std::size_t w = std::size_t(m_rasterWidth);
    const std::size_t h = std::size_t(m_rasterHeight);
    if (m_raster.size() != w * h)
        return;
    // The first and last cell of every run of set cells, along one line of the raster.
    const auto markRuns = [&](std::size_t first, std::size_t count, std::size_t stride) {
        for (std::size_t i = 0; i < count; ++i) {
            BYTE& cell = m_raster[first + i * stride];
            if (!(cell & CELL_SET))
                continue;
            const bool startsRun = i == 0 || !(m_raster[first + (i - 1) * stride] & CELL_SET);
            const bool endsRun = i + 1 == count || !(m_raster[first + (i + 1) * stride] & CELL_SET);
            if (startsRun || endsRun)
                cell |= CELL_EDGE;
        }
    };
    // Rows alone would miss the inner cells of a flat top or bottom edge; the column pass adds
    // them.
    for (std::size_t y = 0; y < h; ++y)
        markRuns(y * w, w, 1);
    for (std::size_t x = 0; x < w; ++x)
        markRuns(x, h, w);
    // Cells inside the area can be dropped only after both passes, because the column pass still
    // needs the full runs.
    for (BYTE& cell : m_raster)
        cell = (cell & CELL_EDGE) ? CELL_SET : 0;
}

// Scans the raster row by row and follows a chain from each cell still set, clearing cells as it
// goes. For the rim of a 3 by 3 block the chain starts at the top left, runs right, down, left and
// up, and gives one polyline of 8 points. Afterwards the raster is all 0, so a second call draws
// nothing.
void CEmbPrint::TraceEdges(platform::Surface& canvas, int offsetX, int offsetY)
{
    const int w = m_rasterWidth;
    const int h = m_rasterHeight;
    if (m_raster.size() != std::size_t(w) * std::size_t(h))
        return;
    // The highest column and row that can hold a set cell. A step right or down is tried only
    // below them, and a step left or up only above 0, so the neighbour's index stays inside the
    // raster.
    const int bitmapWidth = w - 2;
    const int bitmapHeight = h - 2;
    platform::SurfaceMapping screen(SCREEN);
    screen.mode = platform::MappingMode::Metric;
    const auto at = [&](int x, int y) -> BYTE& { return m_raster[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    const auto point = [&](int x, int y) {
        const POINT p = screen.toLogical(POINT {x, y});
        return POINT {ClampToInt(std::int64_t(p.x) + offsetX), ClampToInt(std::int64_t(p.y) + offsetY)};
    };

    const platform::SurfaceState saved = canvas.saveState();
    canvas.setPen(TRACE_PEN);
    for (int startY = 0; startY < h; ++startY) {
        for (int startX = 0; startX < w; ++startX) {
            if (at(startX, startY) != CELL_SET)
                continue;
            m_chain.clear();
            int x = startX;
            int y = startY;
            m_chain.push_back(point(x, y));
            for (;;) {
                // Cleared before the neighbours are tried, so a chain cannot return to a cell it
                // has passed and must end.
                at(x, y) = 0;
                const tagStep* next = nullptr;
                for (const tagStep& step : STEPS) {
                    if ((step.side == Side::Right && x >= bitmapWidth) || (step.side == Side::Left && x <= 0))
                        continue;
                    if ((step.level == Level::Down && y >= bitmapHeight) || (step.level == Level::Up && y <= 0))
                        continue;
                    if (at(x + step.dx, y + step.dy) == CELL_SET) {
                        next = &step;
                        break;
                    }
                }
                if (!next)
                    break;
                x += next->dx;
                y += next->dy;
                m_chain.push_back(point(x, y));
            }
            // A lone cell gives a single point and no line, but it has been consumed all the same.
            if (m_chain.size() > 1)
                canvas.drawPolyline(m_chain);
        }
    }
    canvas.restoreState(saved);
}
