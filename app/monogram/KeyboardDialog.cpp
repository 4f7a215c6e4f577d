/*
 * Turns mouse clicks into characters, keys and spaces posted to the letter control, and keeps the
 * choice of page, font, size and layout in m_model. A handler changes the model first, and then
 * ShowPage and ShowSizes redraw the widgets from it. The constructor leaves the keys without
 * labels and the size combo empty, so the caller fills in model() and then calls ShowModel before
 * the dialog is seen. Closing through accept brings the space size and the layout back into the
 * model.
 */
#include "monogram/KeyboardDialog.h"

#include "AppMessages.h"
#include "desktop/KeyCodes.h"
#include "desktop/RadioGroup.h"
#include "desktop/SpinEdit.h"
#include "desktop/TypedInput.h"
#include "monogram/EmbLetter.h"
#include "monogram/LetterFonts.h"
#include "monogram/LetterToolButtons.h"
#include "monogram/MonogramPictures.h"
#include "resources/QtText.h"
#include "resources/RangeCheck.h"
#include "resources/StringIds.h"
#include "system/MessageWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace {

constexpr int KEYS_PER_ROW = 10;

// Indexed by page, in the same order as the pictures below and the pages of KeyboardTables; the
// names become the tooltips of the page buttons.
constexpr std::array<const char16_t*, KEYBOARD_LATIN_PAGES> LATIN_PAGE_NAMES {u"ABC", u"abc", u"123", u"AAA", u"aaa"};
constexpr std::array<const char16_t*, KEYBOARD_CYRILLIC_PAGES> CYRILLIC_PAGE_NAMES {
    u"\u0410\u0411\u0412", u"\u0430\u0431\u0432", u"123"};
constexpr std::array<UINT, KEYBOARD_LATIN_PAGES> LATIN_PAGE_PICTURES {
    IDB_PAGE_CAPITALS, IDB_PAGE_SMALL, IDB_PAGE_DIGITS, IDB_PAGE_ACCENTED_CAPITALS, IDB_PAGE_ACCENTED_SMALL};
constexpr std::array<UINT, KEYBOARD_CYRILLIC_PAGES> CYRILLIC_PAGE_PICTURES {
    IDB_PAGE_CYRILLIC_CAPITALS, IDB_PAGE_CYRILLIC_SMALL, IDB_PAGE_DIGITS};
// The Latin fonts in the order of the ribbon's gallery.
constexpr std::array<UINT, 11> LATIN_FONT_NAMES {IDS_FONT_GOTHIC, IDS_FONT_SCRIPT, IDS_FONT_CHELTENHAM, IDS_FONT_BAUHAUS,
    IDS_FONT_GALANT, IDS_FONT_TYPIST, IDS_FONT_BRUSH, IDS_FONT_FIRST_GRADE, IDS_FONT_HOLLOWBLOCK, IDS_FONT_JUPITER,
    IDS_FONT_MICRO_GOTHIC};
constexpr std::array<UINT, 3> CYRILLIC_FONT_NAMES {IDS_FONT_CYRILLIC1, IDS_FONT_CYRILLIC2, IDS_FONT_CYRILLIC3};
// Indexed by size index, not by combo entry: the single entry of Micro Gothic holds size index 1
// and so reads "M".
constexpr std::array<const char16_t*, 3> SIZE_NAMES {u"S", u"M", u"L"};

// Auto-default is off so that Enter in the dialog does not press whichever button has the focus.
// The action is stored in the connection and lasts as long as the button.
QPushButton* Button(QWidget* parent, int id, const QString& text, const std::function<void()>& action)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, action);
    return button;
}

} // namespace

// The kind fixes how many page buttons and keys exist; later changes of page only relabel, show or
// hide them.
CKeyboardDialog::CKeyboardDialog(CEmbLetter& letter, KeyboardKind kind, int mode)
    : QDialog(&letter.widget())
    , m_letter(letter)
    , m_model(kind, mode)
    , m_pages(std::make_unique<platform::RadioGroup>(*this))
    , m_layouts(std::make_unique<platform::RadioGroup>(*this))
    , m_fonts(new QComboBox(this))
    , m_sizes(new QComboBox(this))
{
    const bool latin = kind == KeyboardKind::Latin;
    setObjectName(QString::number(latin ? IDD_LATIN : IDD_CYRILLIC));
    setWindowTitle(LoadQString(IDS_KEYBOARD_TITLE));
    auto* layout = new QVBoxLayout(this);

    auto* pages = new QHBoxLayout;
    for (int page = 0; page < KeyboardPageCount(kind); ++page) {
        const std::size_t at = std::size_t(page);
        const char16_t* name = latin ? LATIN_PAGE_NAMES[at] : CYRILLIC_PAGE_NAMES[at];
        QAbstractButton& button
            = m_pages->addPicture(KEYBOARD_FIRST_PAGE + page, PagePicture(latin ? LATIN_PAGE_PICTURES[at] : CYRILLIC_PAGE_PICTURES[at]));
        button.setToolTip(ToQString(name));
        pages->addWidget(&button);
    }
    m_pages->onChecked = [this](int page) {
        m_model.SetPage(page);
        ShowPage();
    };
    layout->addLayout(pages);

    auto* keys = new QGridLayout;
    // Rows of ten: key 23 lands in row 2, column 3, and the 44 Latin keys end with a row of four.
    for (int i = 0; i < KeyboardKeyCount(kind); ++i) {
        QPushButton* key = Button(this, KEYBOARD_FIRST_KEY + i, {}, [this, i] {
            // The character is looked up at the click, so one button serves all pages: the first
            // Latin key sends "A" on page 0 and "1" on page 2.
            if (const std::optional<char16_t> ch = m_model.KeyChar(i))
                platform::postChar(m_letter.handle(), *ch);
        });
        keys->addWidget(key, i / KEYS_PER_ROW, i % KEYS_PER_ROW);
        m_keys.push_back(key);
    }
    layout->addLayout(keys);

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(LoadQString(IDS_KEYBOARD_FONT), this));
    m_fonts->setObjectName(QString::number(IDC_FONT));
    if (latin) {
        for (const UINT id : LATIN_FONT_NAMES)
            m_fonts->addItem(LoadQString(id));
    } else {
        for (const UINT id : CYRILLIC_FONT_NAMES)
            m_fonts->addItem(LoadQString(id));
    }
    choices->addWidget(m_fonts);
    choices->addWidget(new QLabel(LoadQString(IDS_KEYBOARD_SIZE), this));
    m_sizes->setObjectName(QString::number(IDC_SIZE));
    choices->addWidget(m_sizes);
    layout->addLayout(choices);
    // QComboBox::activated reports only choices of the user, so the setCurrentIndex calls in
    // ShowModel and ShowSizes do not come back through these handlers.
    QObject::connect(m_fonts, &QComboBox::activated, this, [this](int entry) { FontChosen(entry); });
    QObject::connect(m_sizes, &QComboBox::activated, this, [this](int entry) {
        m_model.SelectSizeEntry(entry);
        // The control gets the size before onFontChanged runs, so the font command started from
        // there already finds it.
        m_letter.m_sizeIndex = m_model.m_sizeIndex;
        // Micro Gothic's one size is not the one the other fonts come back to.
        if (m_letter.GetFontIndex() != LETTER_FONT_MICRO_GOTHIC)
            m_letter.m_rememberedSize = m_model.m_sizeIndex;
        if (onFontChanged)
            onFontChanged(m_model.m_galleryFont);
    });

    layout->addLayout(AddEditingKeys(*this, m_letter.handle()));
    // The Latin keyboard gives the letter control its space size before the space.
    QGroupBox* space = AddSpaceSize(*this, m_letter.handle(), m_model.m_space,
        latin ? std::function<void()>([this] { m_letter.m_spaceSize = m_model.m_space.m_size; }) : std::function<void()>(),
        &m_space);
    auto* arrangement = new QGroupBox(LoadQString(IDS_KEYBOARD_LAYOUT), this);
    auto* arrangementRow = new QHBoxLayout(arrangement);
    // Tight is added before spread, to agree with the 0 and 1 of m_layout.
    arrangementRow->addWidget(&m_layouts->addPicture(IDC_LAYOUT_TIGHT, LayoutPicture(false), QStringLiteral("ABC")));
    arrangementRow->addWidget(
        &m_layouts->addPicture(IDC_LAYOUT_SPREAD, LayoutPicture(true), QStringLiteral("A         B         C")));
    m_layouts->onChecked = [this](int index) { m_model.m_layout = index; };
    auto* lower = new QHBoxLayout;
    lower->addWidget(space);
    lower->addWidget(arrangement);
    lower->addWidget(Button(this, 2, LoadQString(IDS_BUTTON_CLOSE), [this] { accept(); }));
    layout->addLayout(lower);
}

// Defined here, where RadioGroup is a complete type; the header only declares it, and the
// unique_ptr members could not delete it there.
CKeyboardDialog::~CKeyboardDialog() = default;

void CKeyboardDialog::ShowModel()
{
    // This also puts the size of Micro Gothic back to medium, so it has to come before ShowSizes
    // and ShowPage.
    m_model.SetMode(m_model.GetMode()); // a page the mode does not offer becomes the first
    m_space->setValue(m_model.m_space.m_size);
    const int fontEntry = m_model.GetKind() == KeyboardKind::Latin ? m_model.m_galleryFont
                                                                   : m_model.m_galleryFont - KEYBOARD_CYRILLIC_GALLERY_FIRST;
    // The Cyrillic combo lists only its own three fonts, so gallery position 12 is entry 1.
    m_fonts->setCurrentIndex(fontEntry);
    m_layouts->setCheckedIndex(m_model.m_layout);
    ShowSizes();
    ShowPage();
}

// Redraws page buttons and keys from the model; it is needed after each change of page or mode.
void CKeyboardDialog::ShowPage()
{
    for (int page = 0; page < m_pages->count(); ++page)
        m_pages->button(page).setEnabled(m_model.IsPageEnabled(page));
    m_pages->setCheckedIndex(m_model.GetPage());
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const std::optional<char16_t> ch = m_model.KeyChar(int(i));
        // A page shorter than the keyboard hides the keys past its end: "ABC" has 27 characters,
        // so 17 of the 44 Latin keys disappear.
        m_keys[i]->setVisible(ch.has_value());
        m_keys[i]->setText(ch ? ToQString(KeyLabel(*ch)) : QString());
    }
}

void CKeyboardDialog::ShowSizes()
{
    // Filled afresh because the entries depend on the mode. A size the mode does not offer gives
    // -1, which leaves the combo with nothing chosen.
    m_sizes->clear();
    for (const int size : m_model.SizeEntries())
        m_sizes->addItem(ToQString(SIZE_NAMES[std::size_t(size)]));
    m_sizes->setCurrentIndex(m_model.SizeEntryOf(m_model.m_sizeIndex));
}

// Cyrillic fonts share one mode, so only the gallery position changes. A Latin font can change the
// mode, and with it the pages and sizes on offer: entry 8 is Hollowblock, and choosing it while
// "abc" shows goes back to page 0.
void CKeyboardDialog::FontChosen(int entry)
{
    if (m_model.GetKind() == KeyboardKind::Cyrillic) {
        m_model.m_galleryFont = entry + KEYBOARD_CYRILLIC_GALLERY_FIRST;
        if (onFontChanged)
            onFontChanged(m_model.m_galleryFont);
        return;
    }
    m_model.m_galleryFont = entry;
    const int mode = CKeyboardModel::ModeForGalleryFont(entry);
    // Micro Gothic forces the model to medium, so for the other fonts the size is read back from
    // the control instead of staying at medium.
    if (mode != KEYBOARD_MODE_PLAIN)
        m_model.m_sizeIndex = m_letter.m_sizeIndex;
    m_model.SetMode(mode);
    ShowSizes();
    ShowPage();
    // Last, so that the listener finds mode, size and page settled.
    if (onFontChanged)
        onFontChanged(m_model.m_galleryFont);
}

void CKeyboardDialog::accept()
{
    // The check works on a copy, so a refused value leaves the model's size alone.
    int size = m_model.m_space.m_size;
    if (!platform::exchangeInteger(0, m_space->model().text(), 1, 40, size, TAVELNOR_RANGE_CHECK))
        return;
    m_model.m_space.m_size = size;
    // A negative index means that no layout is checked; the model then keeps its own.
    if (m_layouts->checkedIndex() >= 0)
        m_model.m_layout = m_layouts->checkedIndex();
    QDialog::accept();
}
