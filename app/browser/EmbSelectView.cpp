#include "browser/EmbSelectView.h"

#include "AppMessages.h"
#include "application/HemlarkApp.h"
#include "browser/BuiltInDesignOffer.h"
#include "desktop/FrameWindow.h"
#include "desktop/RecentFileList.h"
#include "desktop/Strings.h"
#include "desktop/WindowSurface.h"
#include "document/HemlarkDoc.h"
#include "folders/FolderPane.h"
#include "folders/FolderTreeCtrl.h"
#include "folders/PlacePaths.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "system/Utf16.h"
#include "usb/UsbManager.h"

#include <QWidget>

#include <cmath>
#include <filesystem>

namespace {

constexpr int TITLE_LEFT = 15;
constexpr int TITLE_TOP = 15;
constexpr int LIST_TOP = 51;

bool MachineOpen() { return g_UsbManager && g_UsbManager->HasDevice(); }

// A title too wide for its line loses the text before its last folder, from the end backwards,
// to "...", as a path ellipsis does: the place and the last folder stay readable.
std::u16string FitTitle(const platform::Surface& dc, std::u16string title, char16_t separator, int width)
{
    constexpr std::u16string_view ELLIPSIS = u"...";
    const std::size_t last = title.rfind(separator);
    if (last == std::u16string::npos || dc.textWidth(title) <= width)
        return title;
    title.insert(last, ELLIPSIS);
    std::size_t cut = last;
    while (cut > 0 && dc.textWidth(title) > width)
        title.erase(--cut, 1);
    return title;
}

} // namespace

CEmbSelectView::CEmbSelectView(platform::Window& parent, CHemlarkApp& app, CHemlarkDoc& document)
    : platform::Window(&parent)
    , platform::DocumentView(document)
    , m_app(app)
    , m_document(document)
    , m_list(std::make_unique<CEmbFileListCtrl>(app, this, MachineOpen))
{
    m_list->setViewMode(platform::ListViewMode::Icon);
    m_list->setTextColor(0x000000);
    m_list->setBackgroundColor(BACKGROUND);
    m_list->Create();
    setHandler(WM_INSERT_DESIGN, [this](const platform::Message& m) {
        if (const auto* design = m.payload.get<tagInsertDesign>())
            InsertDesign(*design);
        return LRESULT(0);
    });
    setHandler(WM_DEVICES_CHANGED, [this](const platform::Message& m) {
        if (m.wParam & 1)
            m_list->OnMachineChanged(m.lParam != 0);
        if (m.wParam & 2)
            m_list->OnVolumesChanged();
        return LRESULT(0);
    });
    // Recent files open only from the edit screen.
    for (UINT id = platform::RECENT_FILE_COMMAND_FIRST; id <= platform::RECENT_FILE_COMMAND_LAST; ++id)
        platform::CommandTarget::onUpdate(id, [](platform::CommandState& state) { state.enabled = false; });
    m_list->Refresh();
}

CEmbSelectView::~CEmbSelectView() = default;

void CEmbSelectView::InsertDesign(const tagInsertDesign& design)
{
    // A record without a name or bytes inserts nothing and leaves the undo history alone.
    if (design.name.empty() || design.data.empty())
        return;
    int type = CEmbFile::GetFileType(ToFileSystemPath(design.name));
    if (type == EMB_FILE_SVB)
        type = EMB_FILE_SVD;
    if (m_document.InsertDesign(design.data, type))
        m_app.ShowEditView();
}

void CEmbSelectView::CheckBuiltInDesigns()
{
    // The check runs before the view is shown and activated: the tree follows the place it
    // chooses.
    LinkFoldersTree();
    const bool machineOpen = MachineOpen();
    CFolderTreeCtrl* tree = dynamic_cast<CFolderTreeCtrl*>(platform::Window::fromHandle(m_list->GetTree()));
    if (OfferBuiltInDesignImport(m_app, handle(), machineOpen)) {
        if (tree)
            tree->RefreshDesignFolder();
        m_list->SetFolder(FOLDER_KIND_MACHINE, {}, 0);
    }
    const std::u16string folder = FromFileSystemPath(m_app.GetEditionFolder());
    if (!platform::equalsIgnoringAsciiCase(folder, m_list->GetExistingDesignFolder())) {
        m_list->RebuildGroups();
        std::error_code error;
        if (std::filesystem::is_directory(m_app.GetEditionFolder(), error))
            m_list->SetDesignFolder(folder);
        if (tree)
            tree->RefreshDesignFolder();
        m_list->SetFolder(machineOpen ? FOLDER_KIND_MACHINE : FOLDER_KIND_PC, {}, 0);
    }
    m_list->RefreshAll();
}

void CEmbSelectView::SetFoldersPane(platform::FrameWindow* frame, CFolderPane* pane)
{
    m_frame = frame;
    m_foldersPane = pane;
}

void CEmbSelectView::OnHoops() { m_list->SetGroupView(!m_list->GetGroupView()); }
void CEmbSelectView::OnNextHoop() { StepHoopPage(true); }
void CEmbSelectView::OnPreviousHoop() { StepHoopPage(false); }

// Pages step only while the designs are grouped by hoop.
void CEmbSelectView::StepHoopPage(bool next)
{
    if (m_list->GetGroupView())
        m_list->StepHoopFilter(next);
}


void CEmbSelectView::OnLarge()
{
    m_list->SetFitToDesign(!m_list->GetFitToDesign());
    RefreshKeepingScroll();
}

void CEmbSelectView::OnAttribute()
{
    m_list->SetShowInformation(!m_list->GetShowInformation());
    RefreshKeepingScroll();
}

void CEmbSelectView::RefreshKeepingScroll()
{
    const platform::ListModel& model = m_list->model();
    const int range = model.maxTopRow();
    const double fraction = range > 0 ? double(model.topRow()) / range : 0.0;
    m_list->Refresh();
    // The new range comes from the new layout, which scrolling computes first.
    m_list->scrollRows(0);
    const int top = int(std::lround(fraction * model.maxTopRow()));
    m_list->scrollRows(top - model.topRow());
}

void CEmbSelectView::OnUp() { m_list->GoUp(); }

std::u16string CEmbSelectView::GetTitle() const
{
    std::u16string title;
    m_list->GetTitleText(&title);
    return title;
}

void CEmbSelectView::onUpdate(platform::DocumentView*, LPARAM) { invalidate(); }

void CEmbSelectView::onActivate(bool active)
{
    if (!active)
        return;
    LinkFoldersTree();
    // As the active view takes the focus: Backspace and Space work on the list at once.
    m_list->setFocus();
}

void CEmbSelectView::LinkFoldersTree()
{
    if (!m_foldersPane)
        return;
    CEmbFolderTreeCtrl& tree = m_foldersPane->GetTree();
    tree.SetList(m_list->handle());
    m_list->SetTree(tree.handle());
}

void CEmbSelectView::onFocus(bool gained)
{
    if (gained)
        m_list->setFocus();
}

void CEmbSelectView::onShowWindow(bool)
{
    // A minimised frame hides its children without hiding them for good: what counts is
    // whether the view itself is shown.
    if (!m_frame || !m_foldersPane)
        return;
    const bool shown = isVisible();
    if (m_frame->isDockPaneVisible(*m_foldersPane) != shown)
        m_frame->showDockPane(*m_foldersPane, shown);
}

void CEmbSelectView::onPaint(platform::WindowSurface& dc)
{
    dc.fillRect({0, 0, dc.width(), dc.height()}, BACKGROUND);
    dc.setFont({u"Arial", TITLE_FONT_HEIGHT});
    dc.setTextColor(0x000000);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.drawText({TITLE_LEFT, TITLE_TOP}, FitTitle(dc, GetTitle(), PlaceSeparator(m_list->GetKind()), dc.width() - 2 * TITLE_LEFT));
}

void CEmbSelectView::onSize(int width, int height)
{
    m_list->widget().setGeometry(1, LIST_TOP, std::max(0, width - 2), std::max(0, height - LIST_TOP - 1));
}
