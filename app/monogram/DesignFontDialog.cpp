/*
 * Shows one of two families of stitch patterns as a list of pictures and types the chosen one as a
 * character. The constructor draws the pictures from the family's font file and connects the
 * list's callback to TypePattern, which turns the row into a character code and posts it to the
 * letter control. Row, picture and code offset are the same number throughout, so their order must
 * stay in step. The Close button ends the dialog only with an acceptable space size.
 */
#include "monogram/DesignFontDialog.h"

#include "desktop/DataExchange.h"
#include "desktop/KeyCodes.h"
#include "desktop/SpinEdit.h"
#include "desktop/TypedInput.h"
#include "model/lettering/CompressTable.h"
#include "monogram/EmbLetter.h"
#include "monogram/LetterFonts.h"
#include "monogram/LetterHost.h"
#include "monogram/MonogramPictures.h"
#include "resources/QtText.h"
#include "resources/RangeCheck.h"
#include "resources/StringIds.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The counts and first codes fix the ranges: Border covers 0x1A00 to 0x1A2D and Normal Sew 0x1B00
// to 0x1B65, so the two never overlap.
constexpr int BORDER_PATTERNS = 46;
constexpr int NORMAL_SEW_PATTERNS = 102;
constexpr WORD BORDER_FIRST_CODE = 0x1A00;
constexpr WORD NORMAL_SEW_FIRST_CODE = 0x1B00;
constexpr COLORREF PATTERN_MASK = RGB(180, 180, 180);
constexpr int ICON_SPACING = 40;

} // namespace

void CPatternList::onClicked(const platform::ListHit& hit)
{
    // The pattern under the click: a click beside every pattern types nothing, whatever was
    // chosen before.
    if (hit.row >= 0 && onPattern)
        onPattern(hit.row);
}

bool CPatternList::onKeyDown(UINT key)
{
    // With no focused row the key types nothing.
    if ((key == platform::KEY_RETURN || key == platform::KEY_SPACE) && model().focusRow() >= 0 && onPattern)
        onPattern(model().focusRow());
    return false; // the list takes the key as well
}

CDesignFontDialog::CDesignFontDialog(CLetterHost& host, int kind, CEmbLetter& letter)
    : platform::DialogWindow(&letter)
    , m_kind(kind == PATTERN_KIND_NORMAL_SEW ? PATTERN_KIND_NORMAL_SEW : PATTERN_KIND_BORDER)
    , m_letter(letter)
    , m_images(PATTERN_PICTURE_SIZE, PATTERN_PICTURE_SIZE, PATTERN_MASK)
{
    const bool border = m_kind == PATTERN_KIND_BORDER;
    QWidget& dialog = widget();
    dialog.setObjectName(QString::number(IDD));
    dialog.setWindowTitle(LoadQString(border ? IDS_FONT_BORDER : IDS_FONT_NORMAL_SEW));

    CCompressTable font;
    const int fontIndex = border ? LETTER_FONT_BORDER : LETTER_FONT_NORMAL_SEW;
    font.SetFontFile(DataFilePath(host.GetDataFilesFolder(), LetterFontFile(fontIndex)).u16string());
    m_images.add(PatternStrip(font, border ? BORDER_FIRST_CODE : NORMAL_SEW_FIRST_CODE, PatternCount()));

    m_list = std::make_unique<CPatternList>(this);
    m_list->widget().setObjectName(QString::number(IDC_PATTERNS));
    m_list->setViewMode(platform::ListViewMode::Icon);
    m_list->setSingleSelection(true);
    m_list->setIconSpacing(ICON_SPACING, ICON_SPACING);
    m_list->setNormalImages(&m_images);
    // Row i shows picture i of the strip; for Border, row 5 therefore types 0x1A05.
    for (int i = 0; i < PatternCount(); ++i)
        m_list->insertItem(i, u"", i);
    m_list->onPattern = [this](int row) { TypePattern(row); };

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(&m_list->widget());
    layout->addLayout(AddEditingKeys(dialog, letter.handle()));
    auto* lower = new QHBoxLayout;
    platform::SpinEdit* space = nullptr;
    lower->addWidget(AddSpaceSize(dialog, letter.handle(), m_space, {}, &space));
    auto* close = new QPushButton(LoadQString(IDS_BUTTON_CLOSE), &dialog);
    close->setObjectName(QString::number(platform::DIALOG_CANCEL));
    // Qt makes a push button in a QDialog auto-default, and Enter in the space edit could then
    // press it.
    close->setAutoDefault(false);
    // The lambda copies the pointer that AddSpaceSize fills in, so the connection has to come
    // after that call.
    QObject::connect(close, &QPushButton::clicked, [this, space] {
        // The number is read into a local copy, so text outside 1 to 40 leaves m_space as it was
        // and the dialog open.
        int size = m_space.m_size;
        if (platform::exchangeInteger(handle(), space->model().text(), 1, 40, size, TAVELNOR_RANGE_CHECK)) {
            m_space.m_size = size;
            end(platform::DIALOG_CANCEL);
        }
    });
    lower->addWidget(close);
    layout->addLayout(lower);
}

CDesignFontDialog::~CDesignFontDialog() = default;

int CDesignFontDialog::PatternCount() const
{
    return m_kind == PATTERN_KIND_BORDER ? BORDER_PATTERNS : NORMAL_SEW_PATTERNS;
}

// Returns 0 for a row outside the family, which TypePattern takes as nothing to type. Normal Sew
// row 101 gives 0x1B65, row 102 gives 0.
WORD CDesignFontDialog::PatternCode(int pattern) const
{
    if (pattern < 0 || pattern >= PatternCount())
        return 0;
    return WORD((m_kind == PATTERN_KIND_BORDER ? BORDER_FIRST_CODE : NORMAL_SEW_FIRST_CODE) + pattern);
}

bool CDesignFontDialog::onInitDialog()
{
    m_letter.invalidate();
    return true;
}

bool CDesignFontDialog::onKey(const platform::KeyEvent& event)
{
    // Enter in the space edit reaches the dialog and presses nothing.
    if (event.kind == platform::KeyEvent::Kind::Down && event.key == platform::KEY_RETURN)
        return true;
    return platform::DialogWindow::onKey(event);
}

void CDesignFontDialog::TypePattern(int row)
{
    const WORD code = PatternCode(row);
    if (code != 0)
        platform::postChar(m_letter.handle(), code);
}
