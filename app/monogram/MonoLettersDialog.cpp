/*
 * Builds the monogram dialog's controls, paints the preview with its caret and turns buttons, keys
 * and clicks into changes of the slots. Letter and editing buttons post to the dialog's own
 * handle, so they go through onChar and onKey like typed input; the frame and delete-all buttons
 * change the slots directly. After a change SetCaret must run, because the preview's blocks were
 * rebuilt, and then invalidate. Painting and hit testing both rest on BlockSpans: block i of the
 * preview belongs to slot i, and m_caret indexes both.
 */
#include "monogram/MonoLettersDialog.h"

#include "desktop/KeyCodes.h"
#include "desktop/TypedInput.h"
#include "desktop/WindowSurface.h"
#include "model/draw/Zoomed.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/LetterFonts.h"
#include "monogram/LetterHost.h"
#include "monogram/MonogramPictures.h"
#include "resources/DeletePicture.h"
#include "resources/QtText.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int LETTERS = 26;
constexpr int LETTERS_PER_ROW = 13;
constexpr int FRAMES = 4;
constexpr int PREVIEW_WIDTH = 420;
constexpr int PREVIEW_HEIGHT = 220;
constexpr int CARET_THICKNESS = 2; // pixels
constexpr int CARET_BELOW = 6; // pixels between the caret and the preview's bottom edge
constexpr int CARET_END_WIDTH = 120; // design units, after the last character

// The x range of each colour block's stitches, design units from the lettering's origin.
struct tagSpan {
    long long left = 0;
    long long right = 0;
};

// Adds up the x moves of the stitch words and opens a new span at each colour command, so it gives
// one span per character only once the separators have become colour changes. Stitch moves +10,
// +20, -5, a colour command whose second word moves 40, then +5, +10 give the spans 10..30 and
// 70..80.
std::vector<tagSpan> BlockSpans(const CEmbData& data)
{
    std::vector<tagSpan> spans;
    const std::span<const WORD> words = data.Words();
    long long x = 0;
    bool started = false;
    const auto extend = [&] {
        if (spans.empty())
            spans.push_back({x, x});
        if (!started) {
            // The first stitch replaces the provisional start, so the way from the previous
            // character does not widen this block.
            spans.back() = {x, x};
            started = true;
        }
        spans.back().left = std::min(spans.back().left, x);
        spans.back().right = std::max(spans.back().right, x);
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WORD word = words[i];
        if (!IsCommand(word)) {
            x += MoveX(word);
            extend();
            continue;
        }
        const int code = CommandCode(word);
        if (code == STITCH_CMD_END)
            break;
        if (code == STITCH_CMD_COLOR) {
            spans.push_back({x, x});
            started = false;
        }
        // A command's second word moves the position without widening a span. Stepping over it
        // here keeps it from being read as a stitch; the bounds test covers a command that ends
        // the data.
        if (i + 1 < words.size())
            x += MoveX(words[++i]);
    }
    return spans;
}

QPushButton* AddButton(QWidget& parent, int id, const QString& text, const std::function<void()>& action)
{
    auto* button = new QPushButton(text, &parent);
    button->setObjectName(QString::number(id));
    // Keys go to the dialog, which takes them before the buttons would.
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, action);
    return button;
}

} // namespace

// A mode other than MONOGRAM_MODE_THREE is taken as two letters.
CMonoLettersDialog::CMonoLettersDialog(CLetterHost& host, int mode, platform::Window* parent)
    : platform::DialogWindow(parent)
    , m_host(host)
    , m_mode(mode == MONOGRAM_MODE_THREE ? MONOGRAM_MODE_THREE : MONOGRAM_MODE_TWO)
    , m_preview(std::make_unique<CEmbCompData>())
    , m_design(std::make_unique<CEmbCompData>())
{
    // The font file must be set before CreateControls, which draws the frame buttons' pictures
    // from m_glyphs.
    SetFontByMode();
    for (CEmbCompData* lettering : {m_preview.get(), m_design.get()}) {
        lettering->m_kind = m_mode;
        lettering->m_lineMode = 0;
    }
    CreateControls();
}

CMonoLettersDialog::~CMonoLettersDialog() = default;

// The glyph file and the font index are chosen together: BuildLetters reads glyphs from the one
// and stamps the other on each character, so they must name the same font.
void CMonoLettersDialog::SetFontByMode()
{
    const bool two = m_mode == MONOGRAM_MODE_TWO;
    m_glyphs.SetFontFile(DataFilePath(m_host.GetDataFilesFolder(), two ? TWO_LETTERS_FONT_FILE : THREE_LETTERS_FONT_FILE).u16string());
    m_fontIndex = two ? LETTER_FONT_TWO_LETTERS : LETTER_FONT_THREE_LETTERS;
}

void CMonoLettersDialog::CreateControls()
{
    QWidget& dialog = widget();
    dialog.setObjectName(QString::number(IDD));
    auto* layout = new QVBoxLayout(&dialog);
    m_previewFrame = new QFrame(&dialog);
    m_previewFrame->setObjectName(QString::number(IDC_PREVIEW));
    m_previewFrame->setFrameShape(QFrame::Box);
    m_previewFrame->setFixedSize(PREVIEW_WIDTH, PREVIEW_HEIGHT);
    layout->addWidget(m_previewFrame);

    auto* letters = new QGridLayout;
    // Ids and grid cells follow from the index: 'N' is 13, so it gets id 1015 and starts the
    // second row.
    for (int i = 0; i < LETTERS; ++i) {
        const char16_t letter = char16_t(u'A' + i);
        letters->addWidget(AddButton(dialog, IDC_LETTER_A + i, QString(QChar(letter)),
                               [this, letter] { platform::postChar(handle(), letter); }),
            i / LETTERS_PER_ROW, i % LETTERS_PER_ROW);
    }
    layout->addLayout(letters);

    auto* frames = new QGroupBox(LoadQString(IDS_MONOGRAM_FRAME), &dialog);
    auto* frameRow = new QHBoxLayout(frames);
    QPushButton* remove = AddButton(*frames, IDC_FRAME_DELETE, LoadQString(IDS_MONOGRAM_DEL), [this] {
        // Without the HasFrame test, slot 0 would be the first letter and would be deleted.
        // Removing the frame shifts the letters down one slot, so the caret steps back to stay on
        // its letter: from 2 in frame, A, B to 1 in A, B.
        if (HasFrame() && DeleteLetter(0))
            m_caret = std::max(0, m_caret - 1);
        SetCaret(m_caret);
        invalidate();
    });
    remove->setIcon(QPixmap::fromImage(DeletePicture()));
    frameRow->addWidget(remove);
    for (int i = 0; i < FRAMES; ++i) {
        const WORD code = WORD(MONOGRAM_FRAME_FIRST + i);
        QPushButton* frame = AddButton(*frames, IDC_FRAME_1 + i, QString::number(i + 1), [this, code] {
            // An accepted frame gives caret 1, the slot just after it; a refused one gives -1 and
            // the old caret is kept.
            const int caret = InsertLetter(0, code);
            SetCaret(caret >= 0 ? caret : m_caret);
            invalidate();
        });
        frame->setIcon(QPixmap::fromImage(MonogramFramePicture(m_glyphs, code)));
        frame->setIconSize(QSize(MONOGRAM_PICTURE_SIZE, MONOGRAM_PICTURE_SIZE));
        frameRow->addWidget(frame);
    }
    remove->setIconSize(QSize(DELETE_PICTURE_SIZE, DELETE_PICTURE_SIZE));
    layout->addWidget(frames);

    auto* editing = new QHBoxLayout;
    editing->addWidget(AddButton(dialog, IDC_BACK_SPACE, LoadQString(IDS_BUTTON_BACK_SPACE),
        [this] { platform::postKeyDown(handle(), platform::KEY_BACK); }));
    editing->addWidget(AddButton(dialog, IDC_DELETE, LoadQString(IDS_BUTTON_DELETE),
        [this] { platform::postKeyDown(handle(), platform::KEY_DELETE); }));
    editing->addWidget(AddButton(dialog, IDC_ALL_DELETE, LoadQString(IDS_BUTTON_ALL_DELETE), [this] {
        DeleteAll();
        SetCaret(0);
        invalidate();
    }));
    editing->addWidget(AddButton(dialog, IDC_LEFT, QStringLiteral("\u2190"),
        [this] { platform::postKeyDown(handle(), platform::KEY_LEFT); }));
    editing->addWidget(AddButton(dialog, IDC_RIGHT, QStringLiteral("\u2192"),
        [this] { platform::postKeyDown(handle(), platform::KEY_RIGHT); }));
    layout->addLayout(editing);

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(AddButton(dialog, platform::DIALOG_OK, LoadQString(IDS_BUTTON_OK), [this] {
        // An empty monogram also closes the dialog, since InsertIntoDesign returns true when there
        // is nothing to insert. On false the dialog stays open with its monogram.
        if (InsertIntoDesign())
            end(platform::DIALOG_OK);
        invalidate();
    }));
    closing->addWidget(AddButton(dialog, platform::DIALOG_CANCEL, LoadQString(IDS_BUTTON_CANCEL),
        [this] { end(platform::DIALOG_CANCEL); }));
    layout->addLayout(closing);
    dialog.setWindowTitle(LoadQString(m_mode == MONOGRAM_MODE_TWO ? IDS_FONT_TWO_LETTERS : IDS_FONT_THREE_LETTERS));
}

bool CMonoLettersDialog::onInitDialog()
{
    SetCaret(0);
    return true;
}

void CMonoLettersDialog::ShowMessage(UINT textId, long long argument)
{
    ShowFormattedMessage(handle(), textId, {argument}, IDS_CONFIRM, platform::MessageIcon::Information);
}

// Handled keys change m_caret or the slots and then meet at the SetCaret below; other keys go to
// the base class. With a frame and one letter of three, the list has four slots, two of them
// placeholders, so end is 2.
bool CMonoLettersDialog::onKey(const platform::KeyEvent& event)
{
    if (event.kind != platform::KeyEvent::Kind::Down)
        return false;
    const int end = SlotCount() - m_placeholders; // the caret stays within frame and letters
    switch (event.key) {
    case platform::KEY_BACK:
        // The caret steps back only if the deletion went through; a refused one leaves both as
        // they were.
        if (m_caret >= 1 && DeleteLetter(m_caret - 1))
            --m_caret;
        break;
    case platform::KEY_DELETE:
        // The caret keeps its index, so the next letter moves under it.
        if (m_caret >= 0 && m_caret < end)
            DeleteLetter(m_caret);
        break;
    case platform::KEY_HOME: m_caret = 0; break;
    case platform::KEY_END: m_caret = std::max(m_caret, end); break;
    case platform::KEY_LEFT:
        if (m_caret > 0)
            --m_caret;
        break;
    case platform::KEY_RIGHT:
        if (m_caret < end)
            ++m_caret;
        break;
    case platform::KEY_UP:
    // Up and Down are taken without effect, so the base class does not see them.
    case platform::KEY_DOWN: break;
    default: return platform::DialogWindow::onKey(event);
    }
    // A deletion rebuilds the preview, so the caret's colour must be set again; SetCaret also
    // clamps to the new count.
    SetCaret(m_caret);
    invalidate();
    return true;
}

// A space is taken but ignored. Other characters go to InsertLetter at the caret, which shows the
// message itself when it refuses one.
bool CMonoLettersDialog::onChar(char16_t unit)
{
    if (unit != u' ') {
        const int caret = InsertLetter(m_caret, unit);
        if (caret >= 0)
            m_caret = caret;
    }
    SetCaret(m_caret);
    invalidate();
    return true;
}

// The frame is a direct child of the dialog, so its geometry is already in the coordinates that
// painting and mouse events use. A frame at 9 and 420 wide gives 9..427.
RECT CMonoLettersDialog::PreviewRect() const
{
    const QRect r = m_previewFrame->geometry();
    return {r.left(), r.top(), r.left() + r.width() - 2, r.top() + r.height() - 2};
}

POINT CMonoLettersDialog::PreviewOrigin() const
{
    const RECT area = PreviewRect();
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Draws the stitches under a metric mapping, then the caret as a bar in pixels. When the preview
// is not usable, neither is drawn.
void CMonoLettersDialog::onPaint(platform::WindowSurface& dc)
{
    // The preview lies on the dialog's face, so that the ghosts of empty positions, in palette
    // row 2 (white), show.
    platform::DialogWindow::onPaint(dc);
    const RECT area = PreviewRect();
    if (!m_preview->IsUsable())
        return;
    // The monogram's middle lands on the middle of the area.
    const RECT e = m_preview->CalcExtents(0, FALSE, FALSE, 100);
    // The extents are distances from the origin to each side, so left 100 and right 500 cover
    // -100..500 and the middle is (500 - 100) / 2 = 200.
    const POINT middle {int(Zoomed((std::int64_t(e.right) - e.left) / 2, m_zoom)),
        int(Zoomed((std::int64_t(e.top) - e.bottom) / 2, m_zoom))};
    const platform::SurfaceState state = dc.saveState();
    dc.setMappingMode(platform::MappingMode::Metric);
    dc.setViewportOrigin(PreviewOrigin());
    dc.setWindowOrigin(middle);
    m_draw.DrawData(*m_preview, dc, m_zoom);

    const std::vector<tagSpan> spans = BlockSpans(*m_preview);
    // With the caret after the last block, the bar starts 40 units beyond it and is 120 wide: a
    // last right edge of 500 gives 540..660. An empty position has a block of its own, so there
    // the bar lies under the ghost.
    long long left = spans.empty() ? 0 : spans.back().right + CARET_END_WIDTH / 3;
    long long right = left + CARET_END_WIDTH;
    if (std::size_t(m_caret) < spans.size()) {
        left = spans[std::size_t(m_caret)].left;
        right = spans[std::size_t(m_caret)].right;
    }
    // Both ends must be converted before restoreState, while the mapping used for the stitches is
    // still set.
    const int x0 = dc.toDevice(POINT {int(Zoomed(left, m_zoom)), 0}).x;
    const int x1 = dc.toDevice(POINT {int(Zoomed(right, m_zoom)), 0}).x;
    dc.restoreState(state);
    const int bottom = area.bottom - CARET_BELOW;
    // At least one pixel wide, even for a block without width.
    dc.fillRect({x0, bottom - CARET_THICKNESS, std::max(x1, x0 + 1), bottom}, RGB(0, 0, 0));
}

// Reverses the mapping of onPaint to get the design position under the click, then looks for its
// block. SetCaret clamps the result, so a click on a later ghost goes to the first empty position:
// with one letter of three, index 2 becomes 1.
void CMonoLettersDialog::onMouse(const platform::MouseEvent& event)
{
    if (event.kind != platform::MouseEvent::Kind::Down || event.button != platform::MouseButton::Left)
        return;
    const RECT area = PreviewRect();
    const POINT p = event.point;
    if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom || !m_preview->IsUsable())
        return;
    // The letter under the click: the last whose stitches begin left of it (the frame is one).
    const RECT e = m_preview->CalcExtents(0, FALSE, FALSE, 100);
    const long long middle = (std::int64_t(e.right) - e.left) / 2;
    // The origin pixel shows the monogram's middle, so the distance from it is scaled and added to
    // the middle; at zoom 50 a pixel counts for twice the units it does at 100. Multiplying first
    // keeps the fraction until the one division, and max keeps a zoom of 0 from dividing by zero.
    const long long units = middle + (p.x - PreviewOrigin().x) * 100LL * platform::METRIC_UNITS_PER_INCH
            / (platform::SCREEN_DPI * std::max(1, m_zoom));
    const std::vector<tagSpan> spans = BlockSpans(*m_preview);
    int caret = m_caret;
    // With letters beginning at 200 and 500 behind a frame, 600 gives caret 2 and 100 falls to the
    // frame test below. Without a frame, a click left of the first block keeps the caret.
    for (std::size_t i = HasFrame() ? 1 : 0; i < spans.size(); ++i) {
        if (units >= spans[i].left)
            caret = int(i);
    }
    if (HasFrame() && (spans.size() < 2 || units < spans[1].left))
        caret = 0;
    SetCaret(caret);
    invalidate();
}
