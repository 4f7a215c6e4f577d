/*
 * Runs the file dialog and keeps a picture of the selected file in an off-screen bitmap that the
 * panel shows. The dialog reports selections to fileSelected, which clears the old preview and
 * passes the path to PreviewPath; ticking the check box takes the same path. There a reader chosen
 * by file type sets the caption and text, draws into m_bitmap and ends with Repaint. A reader that
 * fails returns early, so the bitmap must already be cleared before it runs, or the previous
 * file's picture would stay.
 */
#include "dialog/PeekwellDialog.h"

#include "bitmap/Dib.h"
#include "desktop/ImageSurface.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "dialog/PreviewPanel.h"
#include "drawing/PreviewDrawing.h"
#include "layout/LayoutFile.h"
#include "library/PeekwellStrings.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "preview/PreviewPlan.h"
#include "reading/PreviewParameters.h"
#include "reading/PreviewStitchCount.h"
#include "stx/StxFile.h"
#include "text/PreviewTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

namespace {

constexpr COLORREF CLEARED = 0xDCDCDC;
constexpr COLORREF LIGHT_DESIGN_BACKGROUND = 0x9B9B88;
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr int BITMAP_HEIGHTS = 3;

constexpr int AREA_WIDTH = CPreviewPanel::AREA_WIDTH;
constexpr int AREA_HEIGHT = CPreviewPanel::AREA_HEIGHT;
constexpr RECT VISIBLE_AREA {0, 0, AREA_WIDTH, AREA_HEIGHT};

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

std::u16string Text(int id) { return platform::loadString(UINT(id)); }

// The design drawn into a square about its centre, stretched onto the visible area.
void DrawDesignInto(platform::Surface& bitmap, const CEmbData& data, int hoopCode)
{
    // The square's side is half the hoop's or design's larger extent, not the whole, because the
    // design is drawn at PREVIEW_ZOOM. With a half size of 1000 the full 2000 units shrink to 900
    // at 45 per cent and fit a square of 1000 units with a small margin.
    const tagPreviewSquare square = PreviewSquareOf(PreviewHalfSize(hoopCode, data), bitmap.resolution().x);
    platform::ImageSurface memory(square.side, square.side, {square.dpi, square.dpi});
    const RECT whole {0, 0, square.side, square.side};
    // The ground is chosen per design, as light threads alone would hardly show on white.
    memory.fillRect(whole, data.AreAllColorsLight() ? LIGHT_DESIGN_BACKGROUND : WHITE);
    memory.setMappingMode(platform::MappingMode::Metric);
    memory.setViewportOrigin({square.side / 2, square.side / 2});
    DrawPreviewDesign(data, memory);
    // The rectangle whole is in pixels, so the 0.1 mm mapping and the centred origin are undone
    // before the copy.
    memory.setMappingMode(platform::MappingMode::Pixel);
    memory.setViewportOrigin({0, 0});
    bitmap.copyFrom(memory, whole, VISIBLE_AREA);
}

} // namespace

CPeekwellDialog::CPeekwellDialog(BOOL open, std::u16string defaultExtension, std::u16string fileName,
    std::u16string filter, HWND parent, BOOL metric, int previewMode)
    : m_metric(metric)
    , m_previewMode(previewMode)
    , m_panel(std::make_unique<CPreviewPanel>())
    , m_bitmap(std::make_unique<platform::ImageSurface>(AREA_WIDTH, AREA_HEIGHT * BITMAP_HEIGHTS))
{
    m_request.open = open != FALSE;
    m_request.defaultExtension = std::move(defaultExtension);
    m_request.fileName = std::move(fileName);
    m_request.filters = std::move(filter);
    m_request.owner = parent;
    // The file dialog calls back through this pointer, so the dialog object must outlive the
    // request's use.
    m_request.panel = this;

    m_panel->PreviewCheck().setText(ToQString(Text(PEEKWELL_TEXT_PREVIEW)));
    // The signal is clicked, which Qt emits for the user's action but not for setChecked, so
    // DoModal can set the box without starting a preview.
    QObject::connect(&m_panel->PreviewCheck(), &QCheckBox::clicked, m_panel.get(), [this] { OnPreviewClicked(); });
}

CPeekwellDialog::~CPeekwellDialog() = default;

void CPeekwellDialog::SetInitialFolder(const std::filesystem::path& folder) { m_request.folder = folder; }

void CPeekwellDialog::SetTitle(std::u16string title) { m_request.title = std::move(title); }

// Sets the check box before Clear, because Repaint inside Clear asks for its state. A cancelled
// run leaves m_chosen as it was: empty at first, else the path of an earlier run.
int CPeekwellDialog::DoModal()
{
    m_panel->PreviewCheck().setChecked(m_previewAtStart != FALSE);
    Clear();
    const auto chosen = platform::runFileDialog(m_request);
    if (!chosen)
        return PEEKWELL_RESULT_CANCEL;
    m_chosen = *chosen;
    return PEEKWELL_RESULT_OK;
}

QWidget& CPeekwellDialog::widget() { return *m_panel; }

const QImage& CPeekwellDialog::PreviewBitmap() const { return m_bitmap->image(); }

bool CPeekwellDialog::PreviewChecked() const { return m_panel->PreviewCheck().isChecked(); }

void CPeekwellDialog::fileSelected(const std::filesystem::path& path)
{
    // Remembered even while the box is unticked, so that ticking it later can preview this file
    // without a new selection.
    m_selected = path;
    Clear();
    if (!PreviewChecked())
        return;
    PreviewPath(path);
    m_currentFile = path;
}

void CPeekwellDialog::folderChanged(const std::filesystem::path& folder)
{
    if (PreviewChecked() && folder != m_currentFolder) {
        Clear();
        m_currentFile.clear();
    }
    // Recorded with the box unticked too, so that a later report of the same folder does not count
    // as a change and wipe a preview.
    m_currentFolder = folder;
}

bool CPeekwellDialog::acceptChosen(const std::filesystem::path& path)
{
    // The size leaves out the terminating zero, which needs a unit of its own: 259 units pass, 260
    // are refused.
    if (path.u16string().size() < PEEKWELL_DIALOG_PATH_UNITS)
        return true;
    platform::MessageBoxRequest box;
    box.owner = m_request.owner;
    box.stringId = PEEKWELL_TEXT_PATH_TOO_LONG;
    box.text = Text(PEEKWELL_TEXT_PATH_TOO_LONG);
    box.icon = platform::MessageIcon::Warning;
    platform::showMessageBox(box);
    return false;
}

void CPeekwellDialog::OnPreviewClicked()
{
    // No Clear is needed before this preview, since unticking the box, or DoModal at the start,
    // has already cleared the old one.
    if (PreviewChecked())
        PreviewPath(m_selected);
    else
        Clear();
}

void CPeekwellDialog::Clear()
{
    // Fills all three heights, because a stitch pattern may have drawn below the visible rows.
    m_bitmap->fillRect({0, 0, m_bitmap->width(), m_bitmap->height()}, CLEARED);
    ShowInformation(PEEKWELL_TEXT_INFORMATION, {});
    // A design drawn after a stitch pattern starts at the top row again.
    m_panel->ScrollBar().setValue(0);
    m_panel->ScrollBar().hide();
    Repaint();
}

// The panel keeps the pointer and not a copy, so the bitmap has to stay in place while it can be
// painted. An unticked box passes null, which leaves the area blank.
void CPeekwellDialog::Repaint() { m_panel->ShowPicture(PreviewChecked() ? &m_bitmap->image() : nullptr); }

void CPeekwellDialog::ShowInformation(int caption, const std::u16string& text)
{
    m_panel->InformationGroup().setTitle(ToQString(Text(caption)));
    m_panel->InformationText().setText(ToQString(text));
}

void CPeekwellDialog::PreviewPath(const std::filesystem::path& path)
{
    const tagPreviewTarget target = PreviewTargetOf(path);
    switch (target.kind) {
    case PreviewKind::Design:
        PreviewDesign(path, target.fileType);
        break;
    case PreviewKind::Layout:
        // In a mode without layout previews the cleared panel stays as it is.
        if (PreviewsLayouts(m_previewMode))
            PreviewLayout(path);
        break;
    case PreviewKind::StitchPattern:
        PreviewStitchPattern(path);
        break;
    case PreviewKind::None:
        break;
    }
}

// Reads the file first, since the parameters, the design mark and the hoop code are all taken from
// what was read. The plan then decides separately about text and drawing: a design may show its
// information over the cleared bitmap, or nothing at all.
void CPeekwellDialog::PreviewDesign(const std::filesystem::path& path, int fileType)
{
    CEmbFile file(fileType, g_PreviewReaderProfile);
    CEmbData data;
    if (!file.ReadFile(path, data))
        return;
    tagPictureParameters parameters;
    GetPreviewParameters(file, parameters);
    const tagDesignPreviewPlan plan = PlanDesignPreview(fileType, data.GetDesignMark(), m_previewMode, parameters);
    const PreviewTextLookup lookup = Text;
    const bool metric = m_metric != FALSE;
    tagPreviewText text;
    switch (plan.text) {
    case DesignText::None:
        return;
    case DesignText::StitchInformation:
        text = StitchInformationText(PreviewStitchCount(data), data.GetLayerCount(), data.GetRect(), metric, lookup);
        break;
    case DesignText::MultipleDesign:
        text = MultipleDesignText(parameters, metric, lookup);
        break;
    }
    ShowInformation(text.caption, text.text);
    if (!plan.draw)
        return;
    DrawDesignInto(*m_bitmap, data, file.GetHoopCode());
    Repaint();
}

void CPeekwellDialog::PreviewLayout(const std::filesystem::path& path)
{
    CLayoutFile layout;
    if (!layout.ReadFile(path))
        return;
    const tagPreviewText text = LayoutInformationText(layout, Text);
    // Shown before the sheet picture is decoded, so a layout with an unreadable picture still
    // gives its information.
    ShowInformation(text.caption, text.text);
    CDib sheet;
    // The sheet fills the top 240 by 240 pixels whatever its proportions.
    if (!sheet.Read(layout.GetBlock()) || !sheet.Draw(*m_bitmap, 0, 0, AREA_WIDTH, AREA_HEIGHT))
        return;
    Repaint();
}

void CPeekwellDialog::PreviewStitchPattern(const std::filesystem::path& path)
{
    CStxFile stx;
    stx.m_scalePercent = STX_PREVIEW_SCALE;
    if (!stx.Open(path))
        return;
    const tagPreviewText text = StxInformationText(stx, Text);
    ShowInformation(text.caption, text.text);
    // The white ground covers the whole bitmap, as the outline can run on below the visible rows
    // and be scrolled into view.
    m_bitmap->fillRect({0, 0, m_bitmap->width(), m_bitmap->height()}, WHITE);
    const POINT origin = StxPreviewOrigin(stx);
    m_bitmap->setPen({});
    stx.Draw(*m_bitmap, 0, origin.x, origin.y);
    QScrollBar& bar = m_panel->ScrollBar();
    // The value is the first visible row: 720 - 240 gives 480, at which the last 240 rows show.
    bar.setRange(0, AREA_HEIGHT * BITMAP_HEIGHTS - AREA_HEIGHT);
    bar.setValue(0);
    bar.show();
    // Needed even after setValue, which emits no change when the bar already stands at 0.
    Repaint();
}
