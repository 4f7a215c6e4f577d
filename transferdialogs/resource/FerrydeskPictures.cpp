/*
 * Draws the program's list pictures, check boxes and button icons with simple shapes instead of
 * loading them. The helpers work in grid units, and the painter's scale turns those into pixels,
 * so one drawing serves both the small and the large list. List pictures are laid side by side in
 * one white strip, indexed by cell number, while icons are drawn singly on a transparent ground.
 * Strips and check boxes are cached on first use; icons are drawn anew on each call.
 */
#include "resource/FerrydeskPictures.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>

namespace {

// Every picture is drawn on a grid of 16 units, scaled to its size.
constexpr int GRID = 16;
// The small cell equals the grid, so one unit is one pixel; in the large cell a unit is three
// pixels wide.
constexpr int SMALL_CELL = 16;
constexpr int LARGE_CELL = 48;

const QColor OUTLINE(64, 64, 64);
const QColor FOLDER_FILL(240, 200, 80);
const QColor SCREEN_FILL(60, 120, 200);
const QColor METAL(200, 200, 200);
const QColor MACHINE_FILL(236, 236, 236);
const QColor ALERT(210, 30, 30);
const QColor GO(40, 150, 60);

// An outlined rectangle reaches one unit past the size given to drawRect, hence the minus 1: x 1
// with w 14 covers units 1 to 14. The outline pen and the fill stay set on the painter afterwards.
void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill)
{
    p.setPen(OUTLINE);
    p.setBrush(fill);
    p.drawRect(x, y, w - 1, h - 1);
}

void Folder(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(FOLDER_FILL.darker(115));
    // The tab comes first so that the body, which starts at row 4, covers its lower edge.
    p.drawRect(1, 3, 6, 2);
    Box(p, 1, 4, 14, 10, FOLDER_FILL);
}

void Monitor(QPainter& p, int x, int y, int w, int h)
{
    Box(p, x, y, w, h, METAL);
    // The screen leaves a frame of one unit at the top and sides and two at the bottom. For a
    // monitor at 1, 2 of size 14 by 11 it starts at 2, 3 and measures 12 by 8.
    Box(p, x + 1, y + 1, w - 2, h - 3, SCREEN_FILL);
    Box(p, x + w / 2 - 2, y + h, 4, 2, METAL);
}

void Machine(QPainter& p)
{
    // The arm, the head with the needle, the bed.
    Box(p, 2, 3, 11, 4, MACHINE_FILL);
    Box(p, 10, 3, 4, 9, MACHINE_FILL);
    Box(p, 1, 11, 14, 3, MACHINE_FILL);
    p.setPen(OUTLINE);
    p.drawLine(4, 7, 4, 10);
}

void FlashDrive(QPainter& p, int x, int y)
{
    Box(p, x, y + 3, 5, 9, SCREEN_FILL.darker(120));
    Box(p, x + 1, y, 3, 4, METAL);
}

void Cross(QPainter& p, int x, int y, int size)
{
    // The thick red pen stays set after this, so whatever is drawn next must set its own pen.
    QPen pen(ALERT);
    pen.setWidth(2);
    p.setPen(pen);
    p.drawLine(x, y, x + size, y + size);
    p.drawLine(x + size, y, x, y + size);
}

void Drive(QPainter& p, const QColor& fill)
{
    Box(p, 1, 5, 14, 7, fill);
}

// A sheet with a stitch run and a band in the file kind's colour.
void FileSheet(QPainter& p, const QColor& band)
{
    Box(p, 3, 1, 10, 14, Qt::white);
    // The band has no outline; the pen is set again below, because the stitch run would otherwise
    // be invisible.
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(4, 11, 8, 3);
    p.setPen(band.darker(130));
    const QPolygon run({QPoint(5, 9), QPoint(7, 4), QPoint(8, 8), QPoint(10, 3), QPoint(11, 7)});
    p.drawPolyline(run);
}

void Arrow(QPainter& p, bool right)
{
    p.setPen(Qt::NoPen);
    p.setBrush(GO);
    // The two directions mirror each other about x = 8, so each pair of values adds up to 16: 15
    // and 1, 9 and 7, 1 and 15.
    const int tip = right ? 15 : 1;
    const int base = right ? 9 : 7;
    const int tail = right ? 1 : 15;
    p.drawPolygon(QPolygon({QPoint(tip, 8), QPoint(base, 2), QPoint(base, 5), QPoint(tail, 5), QPoint(tail, 11),
        QPoint(base, 11), QPoint(base, 14)}));
}

// Later shapes cover earlier ones, so the machine or folder goes first and its overlay second. A
// cell number without a case draws nothing and leaves its place in the strip white.
void DrawCell(QPainter& p, int cell)
{
    switch (cell) {
    case LIST_IMAGE_DESKTOP: Monitor(p, 1, 2, 14, 11); break;
    case LIST_IMAGE_COMPUTER:
        Monitor(p, 1, 3, 10, 9);
        Box(p, 11, 2, 4, 13, METAL);
        break;
    case LIST_IMAGE_DOCUMENTS:
        Folder(p);
        Box(p, 5, 1, 7, 8, Qt::white);
        break;
    case LIST_IMAGE_MACHINE: Machine(p); break;
    case LIST_IMAGE_FOLDER: Folder(p); break;
    case LIST_IMAGE_MACHINE_USB:
        Machine(p);
        FlashDrive(p, 10, 3);
        break;
    case LIST_IMAGE_NOT_CONNECTED:
        Machine(p);
        Cross(p, 8, 8, 6);
        break;
    case LIST_IMAGE_FLOPPY:
        Box(p, 2, 2, 12, 12, SCREEN_FILL.darker(140));
        Box(p, 5, 2, 6, 4, METAL);
        Box(p, 4, 9, 8, 5, Qt::white);
        break;
    case LIST_IMAGE_FIXED_DISK:
        Drive(p, METAL);
        p.setPen(GO);
        p.drawPoint(12, 9);
        break;
    case LIST_IMAGE_OPTICAL:
        p.setPen(OUTLINE);
        p.setBrush(METAL);
        p.drawEllipse(1, 1, 13, 13);
        p.setBrush(Qt::white);
        p.drawEllipse(6, 6, 3, 3);
        break;
    case LIST_IMAGE_REMOVABLE:
        Drive(p, METAL);
        p.setPen(OUTLINE);
        p.drawLine(3, 8, 9, 8);
        break;
    case LIST_IMAGE_SVD_PLUS: FileSheet(p, GO); break;
    case LIST_IMAGE_SVD: FileSheet(p, SCREEN_FILL); break;
    case LIST_IMAGE_SVP: FileSheet(p, QColor(140, 70, 170)); break;
    case LIST_IMAGE_STX: FileSheet(p, QColor(230, 130, 30)); break;
    case LIST_IMAGE_ORD_PLUS: FileSheet(p, QColor(120, 120, 120)); break;
    default: break;
    }
}

void DrawIcon(QPainter& p, UINT id)
{
    switch (id) {
    case IDI_MACHINE: Machine(p); break;
    case IDI_PC: DrawCell(p, LIST_IMAGE_COMPUTER); break;
    case IDI_RECEIVE: Arrow(p, false); break;
    case IDI_SEND: Arrow(p, true); break;
    case IDI_DELETE: Cross(p, 3, 3, 10); break;
    case IDI_OPEN:
        Folder(p);
        Arrow(p, true);
        break;
    case IDI_UP:
        Folder(p);
        p.setPen(Qt::NoPen);
        p.setBrush(GO);
        p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(13, 8), QPoint(10, 8), QPoint(10, 12), QPoint(6, 12),
            QPoint(6, 8), QPoint(3, 8)}));
        break;
    case IDI_STYLE_ICONS:
        // The two loops give four boxes with their corners at 2 or 9 in each direction.
        for (int y : {2, 9})
            for (int x : {2, 9})
                Box(p, x, y, 5, 5, SCREEN_FILL);
        break;
    case IDI_STYLE_DETAILS:
        for (int y : {2, 6, 10}) {
            Box(p, 2, y, 3, 3, SCREEN_FILL);
            p.setPen(OUTLINE);
            p.drawLine(7, y + 1, 14, y + 1);
        }
        break;
    case IDI_FLASH_DRIVE: FlashDrive(p, 5, 2); break;
    case IDI_MAKE_FOLDER:
        Folder(p);
        // The two lines cross at 8, 9 and form a plus on the folder.
        p.setPen(QPen(GO, 2));
        p.drawLine(8, 6, 8, 12);
        p.drawLine(5, 9, 11, 9);
        break;
    case IDI_MACHINE_AND_DRIVE:
        Machine(p);
        FlashDrive(p, 0, 1);
        break;
    default: break;
    }
}

QImage Strip(int cell)
{
    QImage strip(cell * LIST_IMAGE_CELLS, cell, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < LIST_IMAGE_CELLS; ++i) {
        // Saving and restoring keeps the shift and scale of one cell, and the pen and brush it
        // left behind, from carrying over into the next.
        p.save();
        // Shifting before scaling keeps the offset in pixels: large cell 2 starts at 96. In the
        // other order the offset would be multiplied by three as well.
        p.translate(i * cell, 0);
        p.scale(double(cell) / GRID, double(cell) / GRID);
        DrawCell(p, i);
        p.restore();
    }
    return strip;
}

QImage CheckBox(bool checked)
{
    QImage box(SMALL_CELL, SMALL_CELL, QImage::Format_RGB32);
    box.fill(Qt::white);
    QPainter p(&box);
    // The inside is not pure white, so that a box laid on with white transparent stays whole.
    Box(p, 1, 1, 14, 14, QColor(250, 250, 250));
    if (checked) {
        QPen pen(Qt::black);
        pen.setWidth(2);
        p.setPen(pen);
        p.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
    }
    return box;
}

} // namespace

QImage LoadFerrydeskBitmap(UINT id)
{
    // Drawn once; the copies share the pixels.
    static const QImage unchecked = CheckBox(false);
    // The first call draws all four pictures, whichever id it asks for.
    static const QImage checked = CheckBox(true);
    static const QImage small = Strip(SMALL_CELL);
    static const QImage large = Strip(LARGE_CELL);
    switch (id) {
    case IDB_UNCHECKED: return unchecked;
    case IDB_CHECKED: return checked;
    case IDB_LIST_SMALL: return small;
    case IDB_LIST_LARGE: return large;
    // An unknown id gives a null image, which a caller can tell with isNull.
    default: return {};
    }
}

QImage LoadFerrydeskIcon(UINT id)
{
    static constexpr std::array<UINT, 12> ICONS {IDI_MACHINE, IDI_PC, IDI_RECEIVE, IDI_SEND, IDI_DELETE, IDI_OPEN,
        IDI_UP, IDI_STYLE_ICONS, IDI_STYLE_DETAILS, IDI_FLASH_DRIVE, IDI_MAKE_FOLDER, IDI_MACHINE_AND_DRIVE};
    // Without this test an unknown id would give a fully transparent icon instead of a null image.
    // An icon added to DrawIcon must also be entered in ICONS, or it is never drawn.
    if (std::find(ICONS.begin(), ICONS.end(), id) == ICONS.end())
        return {};
    // The alpha channel lets a button's background show around the shapes, unlike the white ground
    // of the list strips.
    QImage icon(ICON_SIZE, ICON_SIZE, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.scale(double(ICON_SIZE) / GRID, double(ICON_SIZE) / GRID);
    DrawIcon(p, id);
    return icon;
}
