// The design exchange chain: every scaled design of a file goes through the digitizing
// application, one posted step at a time, and the result goes to the Write a Design dialog
// (kind 1) or back to the machine (kind 2).

#include "frame/MainFrame.h"

#include "AppMessages.h"
#include "desktop/Settings.h"
#include "desktop/WaitCursor.h"
#include "document/HemlarkDoc.h"
#include "libraries/FerrydeskBinding.h"
#include "model/exchange/InputPipe.h"
#include "model/exchange/XmlMessage.h"
#include "model/files/EmbFile.h"
#include "model/hoop/HoopGeometry.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "settings/SettingsKeys.h"
#include "system/FileRemove.h"
#include "system/MessageWindow.h"
#include "system/Paths.h"
#include "usb/UsbManager.h"

#include <QMainWindow>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

// Runs one conversion chain at a time as a small state machine driven by posted messages. A
// request loads its designs into m_chainDesigns; each step either skips a design already at full
// scale or sends it through the pipe and waits under a watchdog timer. The answer replaces the
// design at m_chainIndex and posts the next step, and after the last one the designs are joined,
// checked and handed over. m_chainKind is the busy flag for all of this, and a chain that ends,
// early or not, passes through FinishExchangeChain, which resets the shared state.
constexpr int CHAIN_NONE = 0;
constexpr int CHAIN_WRITE = 1;
constexpr int CHAIN_RETURN = 2;
constexpr int FULL_SCALE = 100;
constexpr int RECORD_KIND_DESIGNS = 1;
constexpr int MODE_MACHINE = 2;
constexpr BOOL OFFER_READY_TO_SEW = 1;
constexpr char EXCHANGE_FOLDER_PREFIX[] = "tavelnor-exchange-";
constexpr char16_t EXTENT_ERROR[] = u"Return code: ERROR_INVALID_DESIGN_EXTENTS_STITCH";

// "M_001.svd" for the first design of a chain.
std::string ExchangeName(int position)
{
    char name[32];
    std::snprintf(name, sizeof(name), "M_%03d.svd", position);
    return name;
}

// The shift that brings an extent back inside the hoop's half-extents, one axis at a time.
int InsideShift(std::int32_t low, std::int32_t high, std::int32_t hoopLow, std::int32_t hoopHigh)
{
    // hoopLow is a positive distance, so it is negated for the comparison. With half-extents of
    // 500 on both sides, an extent of -520 to 300 passes the first test and gets -500 + 520 = 20.
    // The high side is tested first, so an extent wider than the hoop is aligned there and still
    // reaches past the low side.
    if (high > hoopHigh)
        return hoopHigh - high;
    if (low < -hoopLow)
        return -hoopLow - low;
    return 0;
}

// The pointers are borrowed: the list is good only while the vector of owners is left as it is.
std::vector<const CEmbNode*> NodeList(const std::vector<std::unique_ptr<CEmbNode>>& nodes)
{
    std::vector<const CEmbNode*> list;
    for (const auto& node : nodes)
        list.push_back(node.get());
    return list;
}

} // namespace

void CMainFrame::RegisterExchangeHandlers()
{
    const auto bind = [this](UINT message, LRESULT (CMainFrame::*handler)(const platform::Message&)) {
        setHandler(message, [this, handler](const platform::Message& m) { return (this->*handler)(m); });
    };
    bind(WM_MACHINE_BUSY, &CMainFrame::OnMachineBusy);
    bind(WM_COMM_FINISHED, &CMainFrame::OnCommFinished);
    bind(WM_CONVERT_AND_WRITE, &CMainFrame::OnConvertAndWrite);
    bind(WM_CONVERT_AND_RETURN, &CMainFrame::OnConvertAndReturn);
    bind(WM_CONVERT_NEXT, &CMainFrame::OnConvertNext);
    bind(WM_PIPE_RECEIVED, &CMainFrame::OnPipeReceived);
    bind(WM_SHOW_CONVERT_ERRORS, &CMainFrame::OnShowConvertErrors);
    bind(WM_CONVERT_DONE, &CMainFrame::OnConvertDone);
    bind(WM_CONVERT_END, &CMainFrame::OnConvertEnd);
    bind(WM_SHOW_PIPE_ERROR, &CMainFrame::OnShowPipeError);
}

// An empty path means that no private folder could be had; OnConvertNext then ends the chain and
// DeleteExchangeFiles removes nothing. User 1000 gets tavelnor-exchange-1000 inside the temporary
// folder.
std::filesystem::path CMainFrame::GetExchangeFolder() const
{
    const std::filesystem::path& temporary = platform::processPaths().temporary;
    if (temporary.empty())
        return {};
    // The temporary folder may be shared: the folder is the user's own.
    const std::filesystem::path folder = temporary / (EXCHANGE_FOLDER_PREFIX + std::to_string(::getuid()));
    return platform::ensurePrivateFolder(folder) ? folder : std::filesystem::path();
}

LRESULT CMainFrame::OnConvertAndWrite(const platform::Message& message)
{
    if (m_closing)
        return 1;
    if (const auto* bytes = message.payload.get<std::vector<BYTE>>())
        StartExchangeChain(CHAIN_WRITE, *bytes);
    return 1;
}

LRESULT CMainFrame::OnConvertAndReturn(const platform::Message& message)
{
    if (m_closing)
        return 1;
    const auto* bytes = message.payload.get<std::vector<BYTE>>();
    if (!bytes)
        return 1;
    // A running return chain gets no signal here, because it reports its own end: by its block, or
    // by SendTransferDone when it ends early.
    if (m_chainKind != CHAIN_NONE) {
        // One chain at a time; the machine must not wait for a conversion that never comes.
        if (m_chainKind == CHAIN_WRITE && g_UsbManager)
            g_UsbManager->SendTransferDone();
        return 1;
    }
    if (g_UsbManager)
        g_UsbManager->SetReturnChainRunning(true);
    StartExchangeChain(CHAIN_RETURN, *bytes);
    return 1;
}

void CMainFrame::StartExchangeChain(int kind, std::span<const BYTE> data)
{
    if (m_chainKind != CHAIN_NONE)
        return;
    // This begin is matched by the end in FinishExchangeChain, so the guard above must come first
    // or the two would fall out of step.
    platform::WaitCursor::begin();
    m_chainKind = kind;
    m_chainIndex = 0;
    m_chainWaiting = false;
    // A failed load needs no branch: it leaves m_chainDesigns empty, so the first step finds index
    // 0 outside the list and ends the chain.
    LoadExchangeDesigns(data);
    if (kind == CHAIN_WRITE)
        mainWindow().setEnabled(false);
    platform::postMessage(handle(), platform::Message(WM_CONVERT_NEXT));
}

bool CMainFrame::LoadExchangeDesigns(std::span<const BYTE> data)
{
    CEmbFile file(EMB_FILE_SVP);
    CEmbData flat;
    if (!file.ReadMemory(data, flat))
        return false;
    m_chainHoop = file.GetHoopCode();
    for (int i = 0; i < file.GetEditCount(); ++i) {
        auto node = file.CreateNode(i);
        // A design left out would be missing from what is written.
        if (!node) {
            m_chainDesigns.clear();
            return false;
        }
        m_chainDesigns.push_back(std::move(node));
    }
    std::vector<BYTE> picture;
    if (file.GetPicture(picture, m_chainPictureA, m_chainPictureB) != 0)
        m_chainPicture = std::move(picture);
    return true;
}

LRESULT CMainFrame::OnConvertNext(const platform::Message&)
{
    if (m_closing || m_chainKind == CHAIN_NONE)
        return 1;
    const std::filesystem::path folder = GetExchangeFolder();
    if (folder.empty() || m_chainIndex < 0 || m_chainIndex >= int(m_chainDesigns.size())) {
        platform::postMessage(handle(), platform::Message(WM_CONVERT_END));
        return 1;
    }
    CEmbNode& node = *m_chainDesigns[std::size_t(m_chainIndex)];
    // A design at 100 needs no resizing and makes no round trip. With scales 100, 80 and 100 only
    // the second is sent; the index then runs to 3, equal to the count, and WM_CONVERT_DONE is
    // posted.
    if (node.GetScale() == FULL_SCALE) {
        AdvanceExchangeChain();
        return 1;
    }
    // Without this program's server the answer could never come back.
    if (!g_InputPipe.IsRunning()) {
        // The chain is ended before the box opens, so that the main window is enabled again and
        // the box can be answered.
        EndExchangeChain();
        // The string ids are taken to run in the same order as the pipe codes, so the distance
        // between two codes is also the distance between their texts.
        const UINT text = IDS_PIPE_NOT_FOUND + UINT(PIPE_CANNOT_SEND - PIPE_NOT_FOUND);
        ShowStringMessage(handle(), text, IDS_COMMUNICATION_ERROR, platform::MessageIcon::Error);
        return 1;
    }
    if (!SendExchangeDesign(node, folder / ExchangeName(m_chainIndex + 1))) {
        platform::postMessage(handle(), platform::Message(WM_CONVERT_END));
        return 1;
    }
    m_chainWaiting = true;
    const DWORD seconds =
        m_app.GetSettings().number(SETTINGS_KEY, VALUE_CONVERT_ANSWER_SECONDS).value_or(DEFAULT_CONVERT_ANSWER_SECONDS);
    // The seconds are widened before the multiplication: 5,000,000 times 1000 would not fit in 32
    // bits.
    setTimer(TIMER_CONVERT_WATCHDOG, platform::Milliseconds(std::int64_t(seconds) * 1000));
    return 1;
}

// Sends one design alone. The node is changed for the conversion, and its angle and mirrors are
// put back whether or not the message was built, so there is no early return in between.
bool CMainFrame::SendExchangeDesign(CEmbNode& node, const std::filesystem::path& name)
{
    const int scale = node.GetScale();
    const int angle = node.GetAngle();
    const BOOL flipV = node.IsFlipV();
    const BOOL flipH = node.IsFlipH();
    // The application resizes the design as it stands; its angle and mirrors come back after.
    node.SetScale(FULL_SCALE);
    node.SetAngle(0);
    node.SetFlip(FALSE, FALSE);
    node.UpdateExtents();
    const CEmbNode* alone[] = {&node};
    CEmbData flat;
    std::vector<BYTE> bytes;
    CXmlMessage message;
    // Each step runs only if the one before it succeeded. The factor is divided by 100.0, not 100,
    // because a scale of 80 must go out as 0.8 and integer division would give 0.
    const bool built = CEmbConvert().Convert(flat, alone) && CEmbFile(EMB_FILE_SVD).Write(bytes, flat)
        && message.CreateSendData(bytes.data(), UINT(bytes.size()), name.u16string(), 0, CXmlMessage::MIRROR_NONE,
            scale / 100.0);
    if (built)
        g_InputPipe.SetSendData(message.GetOutput(), message.GetOutputSize());
    // The scale stays at 100: the answer comes back with the resizing in its stitches, and
    // ReplaceExchangeDesign copies this value onto it. Putting 80 back would shrink it twice.
    node.SetFlip(flipV, flipH);
    node.SetAngle(angle);
    node.UpdateExtents();
    return built;
}

void CMainFrame::AdvanceExchangeChain()
{
    ++m_chainIndex;
    const bool more = m_chainIndex < int(m_chainDesigns.size());
    platform::postMessage(handle(), platform::Message(more ? WM_CONVERT_NEXT : WM_CONVERT_DONE));
}

LRESULT CMainFrame::OnPipeReceived(const platform::Message& message)
{
    if (m_closing)
        return 0;
    const auto* record = message.payload.get<tagPipeReceived>();
    if (!record || record->kind != RECORD_KIND_DESIGNS || record->data.empty())
        return 0;
    // Only a chain that sent a design waits for it; anything else is the application's own.
    const bool answering = m_chainKind != CHAIN_NONE && m_chainWaiting;
    if (answering) {
        // Cleared before the record is read, so one answer serves one sent design, and a further
        // record before the next send counts as unrequested.
        m_chainWaiting = false;
        StopConvertWatchdog();
    }
    CXmlMessage xml;
    const int count = xml.Parse(record->data.data(), int(record->data.size()));
    const bool hasError = !xml.GetError().empty();
    for (int i = 0; i < count; ++i) {
        const CXmlRecvData* design = xml.GetReceived(i);
        if (!design || !design->GetValue())
            continue;
        m_exchangeFiles.push_back(design->GetName());
        const int type = CEmbFile::GetFileType(std::filesystem::path(design->GetName()));
        // A modified design is an answer and goes into the chain; one that comes when none is
        // awaited is dropped. An unmodified one is new and goes into the document, even during a
        // chain.
        if (design->IsModified()) {
            if (answering)
                ReplaceExchangeDesign(design->GetData(), type);
            continue;
        }
        restoreAndActivate();
        m_document.InsertDesign(design->GetData(), type);
    }
    if (hasError) {
        // Its display ends the chain.
        m_convertErrors.push_back(xml.GetError());
        platform::postMessage(handle(), platform::Message(WM_SHOW_CONVERT_ERRORS));
    } else if (answering) {
        // An answer without designs cannot fill the place of the one sent, so the chain ends
        // instead of moving on.
        if (count > 0)
            AdvanceExchangeChain();
        else
            platform::postMessage(handle(), platform::Message(WM_CONVERT_END));
    } else if (m_chainKind == CHAIN_NONE) {
        DeleteExchangeFiles();
    }
    return 0;
}

void CMainFrame::ReplaceExchangeDesign(std::span<const BYTE> data, int type)
{
    if (m_chainIndex < 0 || m_chainIndex >= int(m_chainDesigns.size()))
        return;
    auto design = std::make_unique<CEmbData>();
    if (!CEmbFile(type).ReadMemory(data, *design))
        return;
    design->Recenter();
    const CEmbNode& current = *m_chainDesigns[std::size_t(m_chainIndex)];
    // The new design takes the place and state of the one it replaces. The extents are worked out
    // after that, since the hoop check below reads them.
    design->SetPosExact(current.GetX(), current.GetY());
    design->SetScale(current.GetScale());
    design->SetAngle(current.GetAngle());
    design->SetFlip(current.IsFlipV(), current.IsFlipH());
    design->UpdateExtents();
    if (const tagHoopGeometry* hoop = FindHoopGeometry(m_chainHoop)) {
        const RECT rect = design->GetRect();
        const int dx = InsideShift(rect.left, rect.right, hoop->left, hoop->right);
        // Bottom is the low end and top the high end: y grows upwards here.
        const int dy = InsideShift(rect.bottom, rect.top, hoop->bottom, hoop->top);
        if (dx != 0 || dy != 0) {
            design->Offset(dx, dy);
            design->UpdateExtents();
        }
    }
    // Last, because current refers to the node that this assignment destroys.
    m_chainDesigns[std::size_t(m_chainIndex)] = std::move(design);
}

LRESULT CMainFrame::OnShowConvertErrors(const platform::Message&)
{
    // A box can let further messages in while it is open. A second request then returns at once,
    // and the loop below picks up its text because it looks at the queue again after each box.
    if (m_closing || m_showingConvertErrors)
        return 1;
    m_showingConvertErrors = true;
    // A box over a disabled window could not be answered; the chain ends after the display.
    if (m_chainKind == CHAIN_WRITE)
        mainWindow().setEnabled(true);
    while (!m_convertErrors.empty()) {
        const std::u16string text = std::move(m_convertErrors.front());
        m_convertErrors.pop_front();
        if (text.find(EXTENT_ERROR) != std::u16string::npos) {
            ShowStringMessage(handle(), IDS_CONVERT_DENSITY_FAILED, 0, platform::MessageIcon::Warning);
            continue;
        }
        platform::MessageBoxRequest request;
        request.owner = handle();
        request.text = text;
        request.icon = platform::MessageIcon::Warning;
        platform::showMessageBox(request);
    }
    m_showingConvertErrors = false;
    platform::postMessage(handle(), platform::Message(WM_CONVERT_END));
    return 1;
}

LRESULT CMainFrame::OnConvertDone(const platform::Message&)
{
    if (m_closing)
        return 1;
    if (m_chainKind == CHAIN_NONE) {
        DeleteExchangeFiles();
        return 1;
    }
    // The chain ends here either way, and its boxes and dialog need a window they can be
    // answered over.
    if (m_chainKind == CHAIN_WRITE)
        mainWindow().setEnabled(true);
    const std::vector<const CEmbNode*> list = NodeList(m_chainDesigns);
    CEmbData flat;
    if (!CEmbConvert().Convert(flat, list) || !CheckWriteLimits(flat)) {
        platform::postMessage(handle(), platform::Message(WM_CONVERT_END));
        return 1;
    }
    CEmbFile file(EMB_FILE_SVP);
    file.SetHoopCode(m_chainHoop);
    if (!m_chainPicture.empty())
        file.SetPicture(m_chainPicture, m_chainPictureA, m_chainPictureB);
    std::vector<BYTE> bytes;
    if (!file.WriteDesign(bytes, flat, list)) {
        platform::postMessage(handle(), platform::Message(WM_CONVERT_END));
        return 1;
    }
    if (m_chainKind == CHAIN_WRITE) {
        if (const tagFerrydeskFunctions* ferrydesk = FerrydeskFunctions()) {
            const std::u16string name = TitleWithoutExtension(m_document.title()) + u".svp";
            ferrydesk->writeSendDialog(bytes.data(), DWORD(bytes.size()), name.c_str(), OFFER_READY_TO_SEW, nullptr, 0,
                &m_lastStorage, &m_lastReadyToSew, handle(), MODE_MACHINE, m_app.GetMachineDeviceId());
        }
    } else {
        CUsbManager* manager = g_UsbManager;
        if (!manager || !manager->PrepareSendData(bytes.data(), UINT(bytes.size()))
            || !manager->RunCommand(handle(), true)) {
            // The block is not on its way: the machine is told, as for any early end.
            EndExchangeChain();
            return 1;
        }
    }
    // Not EndExchangeChain: after a hand-over no SendTransferDone is sent.
    FinishExchangeChain();
    return 1;
}

LRESULT CMainFrame::OnConvertEnd(const platform::Message&)
{
    if (!m_closing)
        EndExchangeChain();
    return 1;
}

// Early end for either kind of chain. With none running it only deletes the files; otherwise the
// machine is told before the state is reset.
void CMainFrame::EndExchangeChain()
{
    if (m_chainKind == CHAIN_NONE) {
        DeleteExchangeFiles();
        return;
    }
    if (g_UsbManager)
        g_UsbManager->SendTransferDone();
    if (m_chainKind == CHAIN_WRITE)
        mainWindow().setEnabled(true);
    FinishExchangeChain();
}

void CMainFrame::FinishExchangeChain()
{
    StopConvertWatchdog();
    m_chainWaiting = false;
    ClearExchangeDesigns();
    DeleteExchangeFiles();
    // m_chainKind is read here and cleared just below; the other order would leave the manager's
    // flag set.
    if (m_chainKind == CHAIN_RETURN && g_UsbManager)
        g_UsbManager->SetReturnChainRunning(false);
    m_chainKind = CHAIN_NONE;
    platform::WaitCursor::end();
}

void CMainFrame::StopConvertWatchdog()
{
    killTimer(TIMER_CONVERT_WATCHDOG);
}

void CMainFrame::OnConvertWatchdog()
{
    // Stopped first, so the timer fires once. A tick that was already queued when the answer came
    // is caught by m_chainWaiting.
    StopConvertWatchdog();
    if (m_closing || m_chainKind == CHAIN_NONE || !m_chainWaiting)
        return;
    EndExchangeChain();
    ShowStringMessage(handle(), IDS_DIGITIZER_NO_ANSWER, IDS_COMMUNICATION_ERROR, platform::MessageIcon::Warning);
}

void CMainFrame::ClearExchangeDesigns()
{
    m_chainDesigns.clear();
    m_chainPicture.clear();
    m_chainPictureA = 0;
    m_chainPictureB = 0;
}

void CMainFrame::DeleteExchangeFiles()
{
    if (m_exchangeFiles.empty())
        return;
    const std::filesystem::path folder = GetExchangeFolder();
    for (const std::u16string& name : m_exchangeFiles) {
        // Only what lies directly in the exchange folder is ours to delete.
        const std::filesystem::path path(name);
        // With the folder /tmp/x, the name /tmp/x/M_001.svd is deleted, while /tmp/x/sub/M_001.svd
        // and a bare M_001.svd are only dropped from the list.
        if (!folder.empty() && path.is_absolute() && path.parent_path() == folder)
            platform::removeRegularFileIn(folder, path.filename());
    }
    m_exchangeFiles.clear();
}

LRESULT CMainFrame::OnShowPipeError(const platform::Message& message)
{
    if (!m_closing)
        ShowStringMessage(handle(), UINT(message.wParam), UINT(message.lParam), platform::MessageIcon::Error);
    return 1;
}
