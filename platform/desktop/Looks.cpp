/*
 * Turns a Look into colours for a Qt frame, as a style sheet and as palette entries taken from the
 * same table row. applyLook() is the way in for widgets: it looks up the row, sets the palette,
 * then installs the text built by lookStyleSheet(). The sheet finds most of its widgets by object
 * name, so a widget whose name or class differs from the selector stays unstyled.
 */
#include "desktop/Looks.h"

#include <QPalette>
#include <QWidget>

namespace platform {

namespace {

// Colours of a look, as 0xRRGGBB.
struct LookColors {
    unsigned window;      // frame background, panes
    unsigned text;        // text on the window colour
    unsigned ribbon;      // the ribbon page and the status bar
    unsigned tabRow;      // the row of category tabs
    unsigned tabText;     // text on the tab row
    unsigned panel;       // a panel's face
    unsigned panelBorder; // a panel's edge and the separators
    unsigned accent;      // the application button, the chosen tab, checked items
    unsigned accentText;  // text on the accent
};

// One row per Look, in its order.
constexpr LookColors LOOK_COLORS[] = {
    {0xF0F0F0, 0x000000, 0xF0F0F0, 0xE4E4E4, 0x000000, 0xF8F8F8, 0xA0A0A0, 0x6A8CB4, 0xFFFFFF}, // Plain
    {0xF4F2EE, 0x000000, 0xEEEBE4, 0xDDD8CC, 0x000000, 0xFAF9F6, 0x9C9888, 0x7A8CB0, 0xFFFFFF}, // OfficeXp
    {0xECE9D8, 0x000000, 0xECE9D8, 0xD8D2BC, 0x000000, 0xF6F4EA, 0x9C9680, 0x3168C4, 0xFFFFFF}, // Windows
    {0xE2ECFA, 0x000000, 0xD8E6F8, 0xB6CEF0, 0x10284C, 0xEEF4FC, 0x7C9CCC, 0x3A6AB8, 0xFFFFFF}, // Office2003
    {0xEEEDE6, 0x000000, 0xE8E6DC, 0xD4D0C4, 0x000000, 0xF6F5F0, 0x9C988C, 0x4C6C9C, 0xFFFFFF}, // Studio2005
    {0xE8ECF4, 0x000000, 0xDCE2EE, 0xC4CEE0, 0x10203C, 0xF2F4FA, 0x8C9AB8, 0x42568C, 0xFFFFFF}, // Studio2008
    {0xDCE8F6, 0x15428B, 0xCFDDF0, 0xBCD2EE, 0x15428B, 0xE6EEF9, 0x8DB2E3, 0x2E64B4, 0xFFFFFF}, // OfficeBlue
    {0x535353, 0xFFFFFF, 0xD6D8DC, 0x2E2E2E, 0xFFFFFF, 0xE6E8EB, 0x8C8F94, 0x3F5F8F, 0xFFFFFF}, // OfficeBlack
    {0xE6E8EC, 0x2C2C2C, 0xDDE0E5, 0xC9CDD4, 0x2C2C2C, 0xEEF0F3, 0xA4A9B2, 0x5E6E86, 0xFFFFFF}, // OfficeSilver
    {0xD7E7EE, 0x1E3C4C, 0xC9DEE8, 0xB0CEDC, 0x1E3C4C, 0xE2EEF3, 0x86AEC0, 0x2C7A96, 0xFFFFFF}, // OfficeAqua
    {0xF4F7FC, 0x1E395B, 0xF5F8FC, 0xDFE9F5, 0x1E395B, 0xFFFFFF, 0xB6C8DE, 0x1959B8, 0xFFFFFF}, // Windows7
};

// Pads to six digits, so 0x0000FF becomes "#0000ff". Without the padding leading zeros would be
// lost and the style sheet would get "#ff", which is not a colour.
QString Hex(unsigned rgb)
{
    return QString("#%1").arg(rgb, 6, 16, QChar('0'));
}

// The enumerator's value is the index and is not range checked. A new Look needs its row at the
// same position in the table, or later looks take a neighbour's colours and the last one reads
// past the end. The reference stays valid for the whole run, as the table is static.
const LookColors& ColorsOf(Look look)
{
    return LOOK_COLORS[static_cast<int>(look)];
}

} // namespace

QString lookStyleSheet(Look look)
{
    const LookColors& c = ColorsOf(look);
    // The Windows 7 look draws the application button as a "File" tab, the Office looks as a
    // round button.
    const QString button = look == Look::Windows7
        ? QString("QToolButton#ApplicationButton { background: %1; color: %2; border: none; border-radius: 2px;"
                  " padding: 2px 12px; min-height: 18px; }")
        : QString("QToolButton#ApplicationButton { background: %1; color: %2; border: 1px solid %2;"
                  " border-radius: 12px; min-width: 24px; min-height: 24px; padding: 0 6px; }");
    QString sheet;
    sheet += QString("QMainWindow { background: %1; }").arg(Hex(c.window));
    sheet += QString("QWidget#RibbonTabRow { background: %1; }").arg(Hex(c.tabRow));
    // Tabs that are not chosen are transparent, so the colour of the tab row shows through.
    sheet += QString("QTabBar#RibbonTabs::tab { background: transparent; color: %1; padding: 3px 12px; border: none; }")
                 .arg(Hex(c.tabText));
    // The chosen tab takes the ribbon colour and has no bottom border, so it runs into the page
    // below it. White text is turned to black here: OfficeBlack has white text for its dark
    // window, but its ribbon is the light 0xD6D8DC, on which white would be hard to read.
    sheet += QString("QTabBar#RibbonTabs::tab:selected { background: %1; color: %2; border: 1px solid %3;"
                     " border-bottom: none; }")
                 .arg(Hex(c.ribbon), Hex(c.text == 0xFFFFFF ? 0x000000 : c.text), Hex(c.panelBorder));
    sheet += QString("QToolButton#RibbonTabMenu, QToolButton#RibbonHelp { color: %1; background: transparent;"
                     " border: none; padding: 2px 6px; }")
                 .arg(Hex(c.tabText));
    // Fills in the template picked above. In the round variant %2 occurs twice, and arg() replaces
    // both, so the border gets the text's colour.
    sheet += button.arg(Hex(c.accent), Hex(c.accentText));
    sheet += QString("QFrame#RibbonPage { background: %1; border-bottom: 1px solid %2; }").arg(Hex(c.ribbon), Hex(c.panelBorder));
    sheet += QString("QFrame#RibbonPanel { background: %1; border: 1px solid %2; border-radius: 3px; }")
                 .arg(Hex(c.panel), Hex(c.panelBorder));
    // A fixed dark grey instead of c.text works for each look because the panel faces in the table
    // are all light, even where the window text is white.
    sheet += QString("QLabel#RibbonPanelTitle { color: #404040; }");
    sheet += QString("QScrollArea#RibbonGallery { background: #FFFFFF; border: 1px solid %1; }").arg(Hex(c.panelBorder));
    sheet += QString("QFrame#RibbonGalleryItems { background: #FFFFFF; }");
    sheet += QString("QToolButton#RibbonGalleryItem:checked { background: %1; border: 2px solid %2; }")
                 .arg(Hex(c.panel), Hex(c.accent));
    sheet += QString("QWidget#StatusBar { background: %1; border-top: 1px solid %2; }").arg(Hex(c.ribbon), Hex(c.panelBorder));
    // Fixed for the same reason as the panel titles: the status bar uses the ribbon colour, which
    // is light in every row.
    sheet += QString("QLabel#StatusPane { color: #202020; }");
    sheet += QString("QDockWidget { color: %1; }").arg(Hex(c.text));
    sheet += QString("QDockWidget::title { background: %1; padding: 3px; border: 1px solid %2; }")
                 .arg(Hex(c.tabRow), Hex(c.panelBorder));
    return sheet;
}

// Starts from the frame's present palette, so roles not set here keep their colours. The style
// sheet is replaced as a whole, which removes the previous look's rules but also any other sheet
// set on the frame.
void applyLook(QWidget& frame, Look look)
{
    const LookColors& c = ColorsOf(look);
    QPalette palette = frame.palette();
    // The table holds no alpha, and fromRgb() ignores that part and gives an opaque colour.
    palette.setColor(QPalette::Window, QColor::fromRgb(c.window));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(c.text));
    palette.setColor(QPalette::Button, QColor::fromRgb(c.panel));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(c.accent));
    palette.setColor(QPalette::HighlightedText, QColor::fromRgb(c.accentText));
    frame.setPalette(palette);
    frame.setStyleSheet(lookStyleSheet(look));
    frame.update();
}

} // namespace platform
