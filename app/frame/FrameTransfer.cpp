// The main frame's hand-offs to the transfer dialogs: Write a Design, File Manager, and the
// busy check that Design shares with them.

#include "frame/MainFrame.h"

#include "AppMessages.h"
#include "system/MessageWindow.h"
#include "document/HemlarkDoc.h"
#include "libraries/FerrydeskBinding.h"
#include "model/exchange/InputPipe.h"
#include "model/files/EmbFile.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "usb/UsbManager.h"
#include "view/HemlarkView.h"

#include <iterator>

namespace {

// Leads from the frame to the transfer library's dialogs, for writing the open document or
// managing files. OnWriteDesign flattens the nodes, checks the limits, asks about resizing where
// the digitizing pipe is there, and builds the file bytes. Those then go either to the exchange
// chain or straight to the write dialog. CheckLinkIdle stands before both dialogs: it refuses
// while a transfer or a chain is running, and the manager it returns decides between machine and
// flash drive.
constexpr int MODE_FLASH_DRIVE = 0;
constexpr int MODE_MACHINE = 2;
constexpr BOOL OFFER_READY_TO_SEW = 1;
constexpr int DIALOG_DONE = 1;
constexpr int MACHINE_TYPE_TEN = 10;
constexpr BYTE MACHINE_ID_TYPE_TEN = 2;

} // namespace

std::u16string CMainFrame::TitleWithoutExtension(const std::u16string& title)
{
    // Cuts at the last dot: a.b.svd gives a.b, while .svd stays whole because nothing would be
    // left of it.
    const std::size_t dot = title.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0)
        return title;
    return title.substr(0, dot);
}

bool CMainFrame::CheckLinkIdle(CUsbManager*& manager)
{
    // The caller gets the manager even when the answer is false; null means that there is no
    // manager, not an error.
    manager = CUsbManager::GetInstance();
    if ((manager && manager->IsRunning()) || m_chainKind != 0) {
        if (const tagFerrydeskFunctions* ferrydesk = FerrydeskFunctions())
            ferrydesk->showErrorMessage(handle(), MACHINE_LINK_BUSY);
        return false;
    }
    return true;
}

void CMainFrame::OnFileManager()
{
    const tagFerrydeskFunctions* ferrydesk = FerrydeskFunctions();
    CUsbManager* manager = nullptr;
    if (!ferrydesk || !CheckLinkIdle(manager))
        return;
    const BYTE machineId = m_app.GetMachineType() == MACHINE_TYPE_TEN ? MACHINE_ID_TYPE_TEN : 0;
    ferrydesk->manageDialog(handle(), manager ? MODE_MACHINE : MODE_FLASH_DRIVE, machineId);
}

void CMainFrame::OnWriteDesign()
{
    if (IsPrintPreview() || !IsEditViewShown())
        return;
    const std::u16string name = TitleWithoutExtension(m_document.title());
    CEmbCtrl& nodes = m_document.GetNodeList();
    // Runs before the pointers are collected, since it may change the nodes that are about to be
    // written.
    nodes.KeepInsideLimit();
    std::vector<const CEmbNode*> list;
    for (const auto& node : nodes.GetNodes())
        list.push_back(node.get());
    CEmbData flat;
    if (!CEmbConvert().Convert(flat, list)) {
        ShowStringMessage(handle(), IDS_SAVE_FAILED, IDS_WARNING, platform::MessageIcon::Warning);
        return;
    }
    if (!CheckWriteLimits(flat))
        return;
    // No also stands for the question not asked: the scaled stitches are then written as
    // converted.
    int answer = platform::ANSWER_NO;
    // Without this program's server the converted design could never come back.
    if (g_InputPipe.IsRunning() && CInputPipe::IsDigitizerPipeAvailable() && m_document.HasScaledPattern()) {
        answer = ShowStringMessage(handle(), IDS_RESIZE_KEEP_DENSITY, IDS_CONFIRM, platform::MessageIcon::Question,
            platform::MessageButtons::YesNoCancel);
    }
    if (answer == platform::ANSWER_CANCEL)
        return;
    const tagPictureData& picture = m_document.GetPicture();
    // Yes forces this type even without a picture, because LoadExchangeDesigns reads the chain's
    // bytes as EMB_FILE_SVP.
    const bool svp = !picture.IsEmpty() || answer == platform::ANSWER_YES;
    CEmbFile file(svp ? EMB_FILE_SVP : EMB_FILE_SVD_PLUS);
    file.SetHoopCode(m_document.GetHoopCode());
    if (svp && !picture.IsEmpty())
        file.SetPicture(*picture.bytes, picture.valueA, picture.valueB);
    std::vector<BYTE> bytes;
    if (!file.WriteDesign(bytes, flat, list))
        return;
    CUsbManager* manager = nullptr;
    // Checked after the question box, since a chain or a transfer can have begun while it was
    // open.
    if (!CheckLinkIdle(manager))
        return;
    if (answer == platform::ANSWER_YES) {
        // The chain opens its own write dialog at its end, so this path returns without one and
        // leaves the modified flag as it is.
        platform::sendMessage(handle(),
            platform::Message(WM_CONVERT_AND_WRITE, 0, LPARAM(bytes.size()),
                platform::MessagePayload::make<std::vector<BYTE>>(std::move(bytes))));
        return;
    }
    const tagFerrydeskFunctions* ferrydesk = FerrydeskFunctions();
    if (!ferrydesk)
        return;
    const std::u16string fileName = name + (svp ? u".svp" : u".svd+");
    const int result = ferrydesk->writeSendDialog(bytes.data(), DWORD(bytes.size()), fileName.c_str(),
        OFFER_READY_TO_SEW, m_lastFolder, DWORD(sizeof(m_lastFolder)), &m_lastStorage, &m_lastReadyToSew,
        m_editView->handle(), manager ? MODE_MACHINE : MODE_FLASH_DRIVE, m_app.GetMachineDeviceId());
    // The folder the dialog wrote back ends within its room.
    m_lastFolder[std::size(m_lastFolder) - 1] = 0;
    if (result == DIALOG_DONE)
        m_document.setModified(false);
}
