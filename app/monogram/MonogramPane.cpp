/*
 * Lays out the monogram pane and moves lettering values between the letter control, the ribbon and
 * whichever input dialog suits the font. The button and WM_MONOGRAM_KEYBOARD both end in
 * OnKeyboard, which gathers the values into one struct, lets RunInputDialog run a dialog on it,
 * then writes the result to the ribbon and back to the letter control. A font chosen inside a
 * keyboard dialog takes another way: GalleryFontChosen selects the gallery item and posts a
 * command to the main window. Showing or hiding the pane also switches the ribbon's monogram
 * tools.
 */
#include "monogram/MonogramPane.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/DialogRunner.h"
#include "desktop/DialogWindow.h"
#include "desktop/Ribbon.h"
#include "desktop/Strings.h"
#include "desktop/WindowSurface.h"
#include "monogram/DesignFontDialog.h"
#include "monogram/EmbLetter.h"
#include "monogram/GaijiDlg.h"
#include "monogram/KeyboardDialog.h"
#include "monogram/LetterFonts.h"
#include "monogram/LetterHost.h"
#include "resources/QtText.h"
#include "resources/StringIds.h"
#include "system/MessageWindow.h"
#include "system/SurfaceMapping.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

// Dialog units of the pane's template in pixels: the base units of the dialog font at 96 dpi.
constexpr int BASE_UNIT_X = 6;
constexpr int BASE_UNIT_Y = 13;

// Horizontal units are quarters of the base width and vertical ones eighths of the base height, so
// LETTER_RECT's height of 43 becomes 43 * 13 / 8 = 69.875, rounded to 70 pixels.
QRect FromDialogUnits(int x, int y, int width, int height)
{
    const auto across = [](int units) { return platform::mulDivRound(units, BASE_UNIT_X, 4); };
    const auto down = [](int units) { return platform::mulDivRound(units, BASE_UNIT_Y, 8); };
    return {across(x), down(y), across(width), down(height)};
}

// Dialog 331.
const QRect LETTER_RECT = FromDialogUnits(7, 33, 295, 43);
const QRect KEYBOARD_RECT = FromDialogUnits(228, 7, 74, 21);
const QRect LABEL_RECT = FromDialogUnits(7, 7, 218, 24);

constexpr int LABEL_FONT_HEIGHT = 20;
// A letter this high (0.1 mm) fills the letter control.
constexpr int LETTER_FULL_HEIGHT = 640;
// Both ends belong to the range: fonts 15, 16 and 17 open the Cyrillic keyboard.
constexpr int CYRILLIC_FIRST_FONT = 15;
constexpr int CYRILLIC_LAST_FONT = 17;
constexpr int MICRO_GOTHIC_SIZE_ENTRY = 1;

constexpr char16_t JAPANESE_LABEL[] = u"\u65E5\u672C\u8A9E\uFF1A\u660E\u671D\u4F53 / "
                                      u"\u30A2\u30EB\u30D5\u30A1\u30D9\u30C3\u30C8\uFF1A%s";
constexpr char16_t JAPANESE_FONT_NAME[] = u"\u660E\u671D\u4F53";
constexpr char16_t NUMBER_FORMAT[] = u"%d";

} // namespace

CMonogramPane::CMonogramPane(CLetterHost& host, platform::Ribbon& ribbon, platform::Window* parent)
    : platform::DockPane(platform::loadString(IDS_PANE_MONOGRAM), parent)
    , m_host(host)
    , m_ribbon(ribbon)
    , m_letter(std::make_unique<CEmbLetter>(host, this))
    , m_extraCharacters([this](const std::u16string& fontName, tagLetterDialogValues& values) {
        return RunExtraCharacters(fontName, values);
    })
{
    QWidget& pane = widget();
    pane.setObjectName(QString::number(IDD));

    m_label = new QLabel(LoadQString(IDS_MONOGRAM_PANE_FONT), &pane);
    m_label->setObjectName(QString::number(IDC_FONT_LABEL));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(LABEL_FONT_HEIGHT);
    font.setWeight(QFont::Bold);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("color: white; background: black;"));
    m_label->setGeometry(LABEL_RECT);

    m_keyboard = new QPushButton(LoadQString(IDS_MONOGRAM_PANE_KEYBOARD), &pane);
    m_keyboard->setObjectName(QString::number(IDC_KEYBOARD));
    m_keyboard->setGeometry(KEYBOARD_RECT);
    QObject::connect(m_keyboard, &QPushButton::clicked, [this] { OnKeyboard(); });
    setHandler(WM_MONOGRAM_KEYBOARD, [this](const platform::Message&) {
        OnKeyboard();
        return 0;
    });

    QWidget& letter = m_letter->widget();
    letter.setObjectName(QString::number(IDC_LETTER));
    letter.setGeometry(LETTER_RECT);
    // Sets the control's font directly rather than through the pane's SetFont, so the label keeps
    // its text from the string table until SetFont is called.
    m_letter->SetFont(LETTER_FONT_GOTHIC);
    const int height = platform::mulDivRound(LETTER_RECT.height(), platform::METRIC_UNITS_PER_INCH, platform::SCREEN_DPI);
    // The control is 70 pixels high; at 254 units per inch and 96 dpi that is 185 units, and 185 *
    // 100 / 640 gives a zoom of 28 percent. It is worked out once, since AdjustLayout changes only
    // the control's width.
    m_letter->m_zoom = height * 100 / LETTER_FULL_HEIGHT;
}

CMonogramPane::~CMonogramPane() = default;

void CMonogramPane::SetFont(int index)
{
    m_letter->SetFont(index);
    std::u16string name;
    CEmbLetter::GetFontName(index, name);
    if (m_host.IsJapaneseInterface())
        name = platform::formatText(JAPANESE_LABEL, {name});
    m_label->setText(ToQString(name));
}

std::u16string CMonogramPane::GetLabelText() const
{
    return m_label->text().toStdU16String();
}

void CMonogramPane::AdjustLayout(int width)
{
    if (width < ADJUST_MIN_WIDTH)
        return;
    QWidget& letter = m_letter->widget();
    QRect button = m_keyboard->geometry();
    // Both positions meet at the threshold: at a width of 300 the button's right edge falls on 300
    // - 10 = 290, the same as in the narrow case.
    if (width >= ADJUST_FULL_WIDTH) {
        QRect area = letter.geometry();
        // QRect's right edge is the last pixel inside it, hence the extra 1: at a width of 400 the
        // control ends at pixel 389 and leaves 10 free.
        area.setRight(width - ADJUST_RIGHT_MARGIN - 1);
        letter.setGeometry(area);
        button.moveLeft(width - ADJUST_RIGHT_MARGIN - button.width());
    } else {
        button.moveLeft(ADJUST_NARROW_RIGHT - button.width());
    }
    m_keyboard->setGeometry(button);
}

int CMonogramPane::MapGalleryIndex(int galleryIndex)
{
    return LetterFontOfGalleryIndex(galleryIndex);
}

void CMonogramPane::OnKeyboard()
{
    // A modal dialog runs its own message loop, so the button or the message could arrive again
    // while one is open; the flag turns that second call away.
    if (m_busy)
        return;
    m_busy = true;
    tagLetterDialogValues values;
    values.spaceSize = m_letter->m_spaceSize;
    values.sizeIndex = m_letter->m_sizeIndex;
    values.layout = m_letter->m_vertical;
    const platform::RibbonElement* gallery = m_ribbon.find(ID_FONT_SELECT);
    values.galleryFont = gallery ? gallery->selectedItem() : 0;
    // Read before the dialog runs, because a font picked there could change the control's font;
    // the Micro Gothic test below refers to the font the dialog was opened for.
    const int font = m_letter->GetFontIndex();
    RunInputDialog(font, values);

    if (platform::RibbonElement* space = m_ribbon.find(ID_SPACE_SIZE))
        space->setEditText(platform::formatText(NUMBER_FORMAT, {values.spaceSize}));
    // Micro Gothic is held at size entry 1 whatever the dialog returned, in the ribbon's box and
    // in the letter control alike.
    if (font == LETTER_FONT_MICRO_GOTHIC)
        values.sizeIndex = MICRO_GOTHIC_SIZE_ENTRY;
    if (platform::RibbonElement* sizes = m_ribbon.find(ID_FONT_SIZE)) {
        const std::vector<std::u16string>& items = sizes->items();
        // An index outside the list leaves the box as it is, though the letter control still
        // receives it below.
        if (values.sizeIndex >= 0 && std::size_t(values.sizeIndex) < items.size())
            sizes->selectItem(items[std::size_t(values.sizeIndex)]);
    }
    m_ribbon.refresh();

    m_letter->m_spaceSize = values.spaceSize;
    m_letter->m_sizeIndex = values.sizeIndex;
    m_letter->m_vertical = values.layout;
    m_busy = false;
    m_letter->invalidate();
}

void CMonogramPane::RunInputDialog(int fontIndex, tagLetterDialogValues& values)
{
    // Patterns are singled out first because they open the palette under the Japanese interface
    // too.
    const bool pattern = fontIndex == LETTER_FONT_BORDER || fontIndex == LETTER_FONT_NORMAL_SEW;
    if (m_host.IsJapaneseInterface() && !pattern) {
        if (m_extraCharacters)
            m_extraCharacters(JAPANESE_FONT_NAME, values);
        return;
    }
    if (pattern) {
        CDesignFontDialog dialog(
            m_host, fontIndex == LETTER_FONT_BORDER ? PATTERN_KIND_BORDER : PATTERN_KIND_NORMAL_SEW, *m_letter);
        // The palette exchanges only the space size; the size entry, layout and gallery font in
        // values stay as they came.
        dialog.m_space.m_size = values.spaceSize;
        dialog.runModal();
        values.spaceSize = dialog.m_space.m_size;
        // The letter control goes back to the font chosen in the gallery.
        platform::postMessage(m_host.GetMainWindow(), platform::Message(WM_FRAME_COMMAND, ID_FONT_SELECT));
        return;
    }
    const bool cyrillic = fontIndex >= CYRILLIC_FIRST_FONT && fontIndex <= CYRILLIC_LAST_FONT;
    CKeyboardDialog dialog(*m_letter, cyrillic ? KeyboardKind::Cyrillic : KeyboardKind::Latin,
        CKeyboardModel::ModeForFont(fontIndex));
    CKeyboardModel& model = dialog.model();
    model.m_space.m_size = values.spaceSize;
    model.m_galleryFont = values.galleryFont;
    model.m_sizeIndex = values.sizeIndex;
    model.m_layout = values.layout;
    dialog.ShowModel();
    // Hooked up after ShowModel, so filling the dialog does not reach GalleryFontChosen through
    // this callback.
    dialog.onFontChanged = [this](int galleryFont) { GalleryFontChosen(galleryFont); };
    platform::runDialog(dialog);
    values.spaceSize = model.m_space.m_size;
    values.galleryFont = model.m_galleryFont;
    values.sizeIndex = model.m_sizeIndex;
    values.layout = model.m_layout;
}

int CMonogramPane::RunExtraCharacters(const std::u16string& fontName, tagLetterDialogValues& values)
{
    CGaijiDlg dialog(fontName, m_letter.get());
    dialog.m_space.m_size = values.spaceSize;
    dialog.m_sizeIndex = values.sizeIndex;
    dialog.m_layout = values.layout;
    const int result = dialog.runModal();
    values.spaceSize = dialog.m_space.m_size;
    values.sizeIndex = dialog.m_sizeIndex;
    values.layout = dialog.m_layout;
    return result;
}

void CMonogramPane::GalleryFontChosen(int galleryFont)
{
    // The posted command carries no font number, so the gallery must hold the new selection before
    // the command is handled.
    if (platform::RibbonElement* gallery = m_ribbon.find(ID_FONT_SELECT)) {
        gallery->selectGalleryItem(galleryFont);
        m_ribbon.refresh();
    }
    platform::postMessage(m_host.GetMainWindow(), platform::Message(WM_FRAME_COMMAND, ID_FONT_SELECT));
}

void CMonogramPane::onPaint(platform::WindowSurface& dc)
{
    dc.fillRect({0, 0, dc.width(), dc.height()}, RGB(0, 0, 0));
}

void CMonogramPane::onSize(int width, int height)
{
    platform::DockPane::onSize(width, height);
    AdjustLayout(width);
    invalidate();
}

void CMonogramPane::onShowWindow(bool shown)
{
    // Hiding a window tells its children before it moves the focus on: it is still inside.
    const HWND focus = platform::Window::focusWindow();
    // Only the pane and the letter control count; focus in any other window is left where it is.
    const bool focusInside = focus != 0 && (focus == handle() || focus == m_letter->handle());
    platform::DockPane::onShowWindow(shown);
    ShowContextCategory(shown);
    if (shown || !focusInside)
        return;
    if (platform::Window* frame = platform::Window::fromHandle(m_host.GetMainWindow()))
        frame->setFocus();
}

void CMonogramPane::ShowContextCategory(bool shown)
{
    m_ribbon.showContextCategory(ID_MONOGRAM_TOOLS, shown);
    if (!shown)
        return;
    const platform::RibbonCategory* active = m_ribbon.category(m_ribbon.activeCategory());
    // A contextual category that is already active stays in front, even one belonging to another
    // context.
    if (active && active->contextId != 0)
        return;
    for (int i = 0; i < m_ribbon.categoryCount(); ++i) {
        if (m_ribbon.category(i)->contextId == ID_MONOGRAM_TOOLS) {
            m_ribbon.setActiveCategory(i);
            break;
        }
    }
    m_ribbon.recalcLayout();
}
