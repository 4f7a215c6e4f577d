#include "browser/EmbSelectView.h"

#include "AppMessages.h"
#include "application/HemlarkApp.h"
#include "browser/BuiltInDesignOffer.h"
#include "desktop/Strings.h"
#include "desktop/WindowSurface.h"
#include "document/HemlarkDoc.h"
#include "folders/FolderTreeCtrl.h"
#include "folders/PlacePaths.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "system/Utf16.h"
#include "usb/UsbManager.h"

#include <QWidget>

#include <filesystem>

namespace {

constexpr int TITLE_LEFT = 15;
constexpr int TITLE_TOP = 15;
constexpr int LIST_TOP = 51;

bool MachineOpen() { return g_UsbManager && g_UsbManager->HasDevice(); }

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
    m_list->Refresh();
}

void CEmbSelectView::OnHoops() { m_list->SetGroupView(!m_list->GetGroupView()); }
void CEmbSelectView::OnNextHoop() { m_list->StepHoopFilter(true); }
void CEmbSelectView::OnPreviousHoop() { m_list->StepHoopFilter(false); }

void CEmbSelectView::OnLarge()
{
    m_list->SetFitToDesign(!m_list->GetFitToDesign());
    m_list->Refresh();
}

void CEmbSelectView::OnAttribute()
{
    m_list->SetShowInformation(!m_list->GetShowInformation());
    m_list->Refresh();
}

void CEmbSelectView::OnUp() { m_list->GoUp(); }

void CEmbSelectView::onUpdate(platform::DocumentView*, LPARAM)
{
    m_title.clear();
    const UINT caption = FolderKindCaption(m_list->GetKind());
    if (caption != 0)
        m_title = u"( " + platform::loadString(caption) + u" ) ";
    m_title += m_list->GetPath();
    invalidate();
}

void CEmbSelectView::onPaint(platform::WindowSurface& dc)
{
    dc.fillRect({0, 0, dc.width(), dc.height()}, BACKGROUND);
    dc.setFont({u"Arial", TITLE_FONT_HEIGHT});
    dc.setTextColor(0x000000);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.drawText({TITLE_LEFT, TITLE_TOP}, m_title);
}

void CEmbSelectView::onSize(int width, int height)
{
    m_list->widget().setGeometry(1, LIST_TOP, std::max(0, width - 2), std::max(0, height - LIST_TOP - 1));
}
