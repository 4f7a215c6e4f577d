/*
 * Keeps the state of the open design: its nodes, hoop, background picture and undo records. The
 * hoop code, its rectangle and the node list's limit are set together, in the constructor and in
 * SetHoop, so that they describe the same hoop. Work that concerns the views is passed on to the
 * frame; without a frame these calls do nothing or return 0 or false.
 */
#include "document/HemlarkDoc.h"

#include "application/HemlarkApp.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "document/HemlarkFrame.h"
#include "model/hoop/HoopGeometry.h"
#include "model/stitch/EmbNode.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"

CHemlarkDoc::CHemlarkDoc(CHemlarkApp& app)
    : m_app(app)
    , m_hoopCode(FindHoopGeometry(app.GetDefaultHoop()) ? app.GetDefaultHoop() : HOOP_CODE_DEFAULT)
    , m_records(*this)
{
    // Dereferenced without a test, so HOOP_CODE_DEFAULT must have an entry in the hoop geometry.
    const tagHoopGeometry& hoop = *FindHoopGeometry(m_hoopCode);
    m_hoopRect = {hoop.left, hoop.top, hoop.right, hoop.bottom};
    m_nodes.SetLimit(hoop.left, hoop.top, hoop.right, hoop.bottom);
    m_records.SetLimit(UNDO_RECORD_LIMIT);
    RegisterCommands();
}

CHemlarkDoc::~CHemlarkDoc()
{
    // The records were given this document as their host, so they are emptied while it is still
    // whole.
    m_records.RemoveAll();
}

bool CHemlarkDoc::onNewDocument()
{
    if (!platform::Document::onNewDocument())
        return false;
    ResetContents();
    const std::u16string untitled = platform::loadString(IDS_UNTITLED);
    setTitle(untitled.empty() ? u"Untitled" : untitled);
    updateAllViews(nullptr, 0);
    // onOpenDocument comes through here before it reads, so no result of an earlier file is left
    // over.
    m_saveResult = true;
    m_loadResult = true;
    m_lastError = 0;
    return true;
}

void CHemlarkDoc::serialize(platform::Archive& archive)
{
    // Only the direction and the path are taken from the archive; the outcome is left in a member
    // for the caller to read.
    if (archive.isStoring())
        m_saveResult = SaveToFile(archive.path);
    else
        m_loadResult = LoadFromFile(archive.path);
}

// True means that the caller may go on and drop the design.
bool CHemlarkDoc::saveModified()
{
    if (!isModified())
        return true;
    std::u16string name = path().empty() ? title() : path().filename().u16string();
    if (name.empty())
        name = u"Untitled";
    platform::MessageBoxRequest box;
    box.owner = MainWindow();
    box.stringId = IDS_SAVE_CHANGES;
    box.text = platform::formatText(platform::loadString(IDS_SAVE_CHANGES), {std::u16string_view(name)});
    box.icon = platform::MessageIcon::Warning;
    box.buttons = platform::MessageButtons::YesNoCancel;
    switch (platform::showMessageBox(box)) {
    case platform::ANSWER_YES:
        OnFileSave();
        // OnFileSave returns nothing, so the modified flag tells whether the save went through; if
        // it is still set, the design is kept.
        return !isModified();
    case platform::ANSWER_NO:
        return true;
    default:
        return false;
    }
}

void CHemlarkDoc::ResetContents()
{
    m_nodes.DeleteAll();
    // The design list's rows point at the nodes just freed.
    m_updateHint = UPDATE_HINT_REBUILD;
    RemoveBackgroundPicture();
    if (m_frame)
        m_frame->UpdateStatusInfo();
}

void CHemlarkDoc::AddNode(std::unique_ptr<CEmbNode> node)
{
    if (!node)
        return;
    // The new node becomes the only selected one, so after several calls in a row just the last is
    // selected.
    m_nodes.ClearSelection();
    node->SetSelected(true);
    m_nodes.AppendNode(std::move(node));
}

// True only when the hoop really changed; without a frame, or for the hoop already set, nothing is
// altered and the result is false.
bool CHemlarkDoc::SetHoop(int hoopCode)
{
    const tagHoopGeometry* hoop = FindHoopGeometry(hoopCode);
    if (!hoop || !m_frame)
        return false;
    // Tested before the comparison with the current hoop, so choosing the same hoop again still
    // brings the message when the nodes don't fit.
    if (!HoopFits(hoopCode, m_nodes.GetNodesRect(false))) {
        ShowStringMessage(MainWindow(), IDS_LARGER_THAN_SELECTED_HOOP, IDS_CONFIRM, platform::MessageIcon::Information);
        return false;
    }
    if (hoopCode == m_hoopCode)
        return false;
    m_hoopCode = hoopCode;
    m_hoopRect = {hoop->left, hoop->top, hoop->right, hoop->bottom};
    m_nodes.SetLimit(hoop->left, hoop->top, hoop->right, hoop->bottom);
    m_hoopChanged = true;
    m_frame->UpdateHoopPane();
    return true;
}

bool CHemlarkDoc::FitsHoop(const RECT& rect) const
{
    return HoopFits(m_hoopCode, rect);
}

bool CHemlarkDoc::CanAddStitches(int count) const
{
    // Summed in 64 bits so that large counts can't overflow. The limit itself is allowed: 150000
    // placed stitches and 50000 new ones pass, 50001 don't.
    std::int64_t sum = count;
    for (const auto& node : m_nodes.GetNodes())
        sum += node->GetStitchCount();
    return sum <= DOC_STITCH_LIMIT;
}

bool CHemlarkDoc::CanAddLayers(int count) const
{
    std::int64_t sum = count;
    for (const auto& node : m_nodes.GetNodes())
        sum += node->GetLayerCount();
    return sum <= DOC_LAYER_LIMIT;
}

void CHemlarkDoc::RemoveBackgroundPicture()
{
    m_picture = tagPictureData {};
    // Set even when there was no picture to remove.
    m_pictureChanged = true;
}

bool CHemlarkDoc::HasScaledPattern() const
{
    for (const auto& node : m_nodes.GetNodes()) {
        if (node->GetScale() != 100)
            return true;
    }
    return false;
}

bool CHemlarkDoc::OnEditScreen() const
{
    return m_frame && !m_frame->IsPrintPreview() && m_frame->IsEditViewShown();
}

HWND CHemlarkDoc::MainWindow() const
{
    return m_frame ? m_frame->GetMainWindow() : 0;
}

bool CHemlarkDoc::HasActiveView() const
{
    return m_frame && m_frame->HasActiveView();
}

void CHemlarkDoc::UpdateHoopGallery()
{
    if (m_frame)
        m_frame->SyncHoopGallery();
}

COLORREF CHemlarkDoc::GetAreaColor() const
{
    return m_frame ? m_frame->GetAreaColor() : 0;
}

void CHemlarkDoc::SetAreaColor(COLORREF color)
{
    if (m_frame)
        m_frame->SetAreaColor(color);
}

void CHemlarkDoc::ClearViewPicture()
{
    if (m_frame)
        m_frame->ClearViewPicture();
}

void CHemlarkDoc::LoadViewPicture(const tagPictureData& picture)
{
    if (m_frame)
        m_frame->LoadViewPicture(picture);
}

void CHemlarkDoc::RedrawBuffer()
{
    if (m_frame)
        m_frame->RedrawBuffer();
}
