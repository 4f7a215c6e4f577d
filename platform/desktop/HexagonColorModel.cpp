#include "desktop/HexagonColorModel.h"

#include "desktop/HlsColor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double SQRT3 = 1.7320508075688772;
constexpr int ROWS_ACROSS = 2 * HexagonColorModel::RINGS + 1;
// Heights in cell radii: the honeycomb, a gap, the grey strip.
constexpr double HEXAGON_HEIGHT = 1.5 * 2 * HexagonColorModel::RINGS + 2;
constexpr double GREY_GAP = 1;
constexpr double GREY_HEIGHT = 2;

struct Axial {
    int q = 0;
    int r = 0;
};

// The axial position of each honeycomb cell, ring by ring, each ring walked from its east cell.
std::array<Axial, HexagonColorModel::HEXAGON_CELLS> MakeAxials()
{
    constexpr Axial STEPS[6] = {{-1, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 0}, {0, 1}};
    std::array<Axial, HexagonColorModel::HEXAGON_CELLS> cells {};
    int index = 1;
    for (int ring = 1; ring <= HexagonColorModel::RINGS; ++ring) {
        Axial at {ring, 0};
        for (const Axial& step : STEPS) {
            for (int i = 0; i < ring; ++i) {
                cells[std::size_t(index++)] = at;
                at = {at.q + step.q, at.r + step.r};
            }
        }
    }
    return cells;
}

const std::array<Axial, HexagonColorModel::HEXAGON_CELLS>& Axials()
{
    static const auto cells = MakeAxials();
    return cells;
}

int RingOf(const Axial& a) { return (std::abs(a.q) + std::abs(a.r) + std::abs(a.q + a.r)) / 2; }

std::array<COLORREF, COLOR_PALETTE_SIZE> MakePalette()
{
    std::array<COLORREF, COLOR_PALETTE_SIZE> colors {};
    for (int i = 0; i < HexagonColorModel::HEXAGON_CELLS; ++i) {
        const Axial& a = Axials()[std::size_t(i)];
        const double x = a.q + a.r / 2.0;
        const double y = -a.r * SQRT3 / 2;
        const double turn = std::atan2(y, x) / (2 * std::numbers::pi);
        HlsColor hls;
        hls.hue = turn < 0 ? turn + 1 : turn;
        hls.saturation = 1;
        hls.lightness = 1 - 0.5 * RingOf(a) / HexagonColorModel::RINGS;
        colors[std::size_t(i)] = fromHls(hls);
    }
    for (int i = 0; i < HexagonColorModel::GREY_CELLS; ++i) {
        const BYTE level = BYTE(std::lround(255.0 * (HexagonColorModel::GREY_CELLS - 1 - i) / (HexagonColorModel::GREY_CELLS - 1)));
        colors[std::size_t(HexagonColorModel::HEXAGON_CELLS + i)] = RGB(level, level, level);
    }
    return colors;
}

double RadiusFor(int width, int height)
{
    return std::max(0.0, std::min(width / (ROWS_ACROSS * SQRT3), height / (HEXAGON_HEIGHT + GREY_GAP + GREY_HEIGHT)));
}

} // namespace

std::span<const COLORREF, COLOR_PALETTE_SIZE> colorPalette()
{
    static const auto colors = MakePalette();
    return colors;
}

void HexagonColorModel::setColor(COLORREF color)
{
    m_color = color;
    const auto colors = colorPalette();
    const auto found = std::find(colors.begin(), colors.end(), color);
    m_selected = found == colors.end() ? -1 : int(found - colors.begin());
}

HexagonColorModel::Cell HexagonColorModel::cellGeometry(int index, int width, int height)
{
    const double radius = RadiusFor(width, height);
    Cell cell;
    cell.radius = radius;
    if (index < 0 || index >= COLOR_PALETTE_SIZE)
        return cell;
    if (index < HEXAGON_CELLS) {
        const Axial& a = Axials()[std::size_t(index)];
        cell.x = width / 2.0 + radius * SQRT3 * (a.q + a.r / 2.0);
        cell.y = radius * HEXAGON_HEIGHT / 2 + radius * 1.5 * a.r;
        return cell;
    }
    cell.width = double(width) / GREY_CELLS;
    cell.x = cell.width * (index - HEXAGON_CELLS + 0.5);
    cell.y = radius * (HEXAGON_HEIGHT + GREY_GAP + GREY_HEIGHT / 2);
    return cell;
}

int HexagonColorModel::cellAt(POINT point, int width, int height)
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < COLOR_PALETTE_SIZE; ++i) {
        const Cell cell = cellGeometry(i, width, height);
        const double dx = point.x + 0.5 - cell.x;
        const double dy = point.y + 0.5 - cell.y;
        if (i >= HEXAGON_CELLS) {
            if (std::abs(dx) <= cell.width / 2 && std::abs(dy) <= cell.radius)
                return i;
            continue;
        }
        const double distance = dx * dx + dy * dy;
        if (distance <= cell.radius * cell.radius && (best < 0 || distance < bestDistance)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool HexagonColorModel::click(POINT point, int width, int height)
{
    const int cell = cellAt(point, width, height);
    if (cell < 0)
        return false;
    m_selected = cell;
    m_color = colorPalette()[std::size_t(cell)];
    return true;
}

} // namespace platform
