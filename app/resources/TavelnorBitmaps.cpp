/*
 * Draws the application's bitmaps in code, chosen by resource id: the folder tree strip, the
 * browser strip in two cell widths and the file-type badges. Small functions each paint one
 * picture on a 16 x 16 grid at the painter's origin; the strip builders move that origin from cell
 * to cell, and the browser strip enlarges the pictures it takes from the same set.
 * LoadTavelnorBitmap is the way in and draws the image anew on each call.
 */
#include "resources/TavelnorBitmaps.h"

#include <QPainter>

namespace {

constexpr UINT FOLDER_TREE_BITMAP = 337;
constexpr int TREE_PICTURE = 16;
constexpr int TREE_PICTURES = 15;
const QColor TRANSPARENT_RED(255, 0, 0);

const QColor OUTLINE(64, 64, 64);
const QColor FOLDER_YELLOW(240, 200, 80);
const QColor SCREEN_BLUE(90, 150, 220);
const QColor METAL(200, 200, 200);
const QColor DARK(40, 40, 40);

// drawRect's one-pixel outline reaches one past the given width and height, so x 1 with width 13
// covers columns 1 to 14 of the 16.
void Folder(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(FOLDER_YELLOW);
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
}

void Machine(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(METAL);
    p.drawRect(1, 3, 13, 4); // arm
    p.drawRect(1, 3, 3, 10); // pillar
    p.drawRect(0, 12, 15, 2); // bed
    p.setBrush(DARK);
    p.drawRect(11, 7, 1, 3); // needle bar
}

void Computer(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(SCREEN_BLUE);
    p.drawRect(1, 1, 13, 9);
    p.setBrush(METAL);
    p.drawRect(5, 11, 5, 1);
    p.drawRect(2, 13, 11, 1);
}

void Documents(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 9, 12);
    // Drawn second so that the front sheet covers part of the back one.
    p.drawRect(2, 3, 9, 12);
    p.setPen(SCREEN_BLUE);
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(4, y, 9, y);
}

void OpenFolder(QPainter& p)
{
    // Folder leaves its outline pen set, and the lighter front flap is drawn with it.
    Folder(p);
    p.setBrush(FOLDER_YELLOW.lighter(115));
    p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
}

void Drive(QPainter& p, const QColor& light)
{
    p.setPen(OUTLINE);
    p.setBrush(METAL);
    p.drawRect(0, 5, 15, 6);
    p.setPen(light);
    p.drawLine(11, 8, 13, 8);
}

void Disc(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(METAL.lighter(110));
    p.drawEllipse(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawEllipse(6, 6, 3, 3);
}

void Card(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(SCREEN_BLUE);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(12, 1), QPoint(12, 14), QPoint(1, 14), QPoint(1, 3)}));
    p.setBrush(FOLDER_YELLOW);
    for (int x = 4; x <= 10; x += 3)
        p.drawRect(x, 2, 1, 3);
}

void NotConnected(QPainter& p)
{
    Machine(p);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(3, 3, 12, 12);
    p.drawLine(12, 3, 3, 12);
}

void Star(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(FOLDER_YELLOW);
    p.drawPolygon(QPolygon({QPoint(7, 0), QPoint(9, 5), QPoint(15, 5), QPoint(10, 9), QPoint(12, 15), QPoint(7, 11),
                            QPoint(2, 15), QPoint(4, 9), QPoint(0, 5), QPoint(5, 5)}));
}

void Clock(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(Qt::white);
    p.drawEllipse(1, 1, 13, 13);
    p.drawLine(7, 7, 7, 3);
    p.drawLine(7, 7, 10, 9);
}

void Other(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(METAL);
    p.drawRect(2, 2, 11, 11);
}

void FlashDrive(QPainter& p)
{
    p.setPen(OUTLINE);
    p.setBrush(METAL);
    p.drawRect(5, 1, 5, 4);
    p.setBrush(SCREEN_BLUE);
    p.drawRect(3, 5, 9, 10);
}

void Desktop(QPainter& p)
{
    // Computer leaves its metal brush in place, so the white-edged icons are filled with it.
    Computer(p);
    p.setPen(Qt::white);
    p.drawRect(3, 3, 2, 2);
    p.drawRect(3, 6, 2, 2);
}

// A picture's place in the array is its image index, so reordering the entries changes which
// picture an index shows. Each of the 15 entries must be filled: the loop calls them without a
// null check.
QImage FolderTreeBitmap()
{
    using Draw = void (*)(QPainter&);
    // In the order of the folder kinds' tree images.
    static const Draw PICTURES[TREE_PICTURES] = {
        Machine, Computer, Documents, Folder, OpenFolder, Folder,
        [](QPainter& p) { Drive(p, QColor(0, 160, 0)); }, Disc, Card, NotConnected, Star, Clock, Other, FlashDrive,
        Desktop,
    };
    QImage image(TREE_PICTURE * TREE_PICTURES, TREE_PICTURE, QImage::Format_RGB32);
    image.fill(TRANSPARENT_RED);
    QPainter p(&image);
    for (int i = 0; i < TREE_PICTURES; ++i) {
        // The pictures change pen and brush and the loop moves the origin; save and restore keep
        // one cell's state out of the next.
        p.save();
        p.translate(i * TREE_PICTURE, 0);
        PICTURES[i](p);
        p.restore();
    }
    return image;
}

// The design browser's ten pictures on the thumbnail frame: the empty frame, then a place or
// a design without its thumbnail yet drawn large in the design square.
constexpr UINT BROWSER_BITMAP = 338;
constexpr UINT BROWSER_BITMAP_WIDE = 339;
constexpr int BROWSER_CELL_HEIGHT = 128;
constexpr int BROWSER_PICTURES = 10;
const QColor FRAME_BACK(236, 236, 236);
const QColor SQUARE_BACK(250, 250, 250);

void Needle(QPainter& p)
{
    p.setPen(OUTLINE);
    p.drawLine(3, 13, 12, 2);
    p.drawEllipse(11, 1, 2, 2);
}

QImage BrowserBitmap(int cellWidth)
{
    using Draw = void (*)(QPainter&);
    // An empty entry leaves just the frame and its square.
    static const Draw PICTURES[BROWSER_PICTURES] = {
        nullptr, Folder, Machine, FlashDrive, [](QPainter& p) { Drive(p, QColor(0, 160, 0)); }, Disc, Card, Desktop,
        Documents, Needle,
    };
    QImage image(cellWidth * BROWSER_PICTURES, BROWSER_CELL_HEIGHT, QImage::Format_ARGB32);
    image.fill(FRAME_BACK);
    QPainter p(&image);
    for (int i = 0; i < BROWSER_PICTURES; ++i) {
        p.save();
        p.translate(i * cellWidth, 0);
        // The square is fixed at 108 pixels, so in a 256-wide cell it stays at the left and the
        // rest keeps the frame colour.
        p.fillRect(10, 10, 108, 108, SQUARE_BACK);
        if (PICTURES[i]) {
            p.translate(24, 24);
            // Moving before scaling keeps the offset in pixels: a 16-unit picture becomes 80
            // pixels, from 24 to 104, centred at 64 like the square.
            p.scale(5, 5);
            PICTURES[i](p);
        }
        p.restore();
    }
    return image;
}

// The file-type badges, 56 x 26 on white (their transparent colour).
struct tagBadgePicture {
    UINT id;
    const char* text;
    QColor color;
};

// Two badges share the text SVP and are told apart by colour.
const tagBadgePicture BADGES[] = {
    {340, "SVD", QColor(40, 110, 200)},
    {341, "SVD+", QColor(30, 150, 90)},
    {342, "SVP", QColor(200, 120, 30)},
    {343, "SVP", QColor(170, 40, 150)},
    {345, "DST", QColor(90, 90, 90)},
};

QImage Badge(const tagBadgePicture& badge)
{
    QImage image(56, 26, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(badge.color);
    p.setBrush(badge.color);
    p.drawRoundedRect(1, 3, 53, 20, 4, 4);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(1, 3, 53, 20), Qt::AlignCenter, QString::fromLatin1(badge.text));
    return image;
}

} // namespace

QImage LoadTavelnorBitmap(UINT id)
{
    if (id == FOLDER_TREE_BITMAP)
        return FolderTreeBitmap();
    if (id == BROWSER_BITMAP)
        return BrowserBitmap(128);
    if (id == BROWSER_BITMAP_WIDE)
        return BrowserBitmap(256);
    for (const tagBadgePicture& badge : BADGES) {
        if (badge.id == id)
            return Badge(badge);
    }
    // An unknown id, 344 among them, gives a null image.
    return {};
}
