// Select Model: the machine type, and everything that depends on it.

#include "frame/MainFrame.h"

#include "document/HemlarkDoc.h"
#include "frame/ModelSelectDlg.h"
#include "model/hoop/HoopGeometry.h"
#include "model/undo/Record.h"
#include "settings/SettingsKeys.h"
#include "usb/UsbManager.h"

#include <QMainWindow>

bool CMainFrame::IsSelectModelEnabled() const
{
    return !IsPrintPreview() && m_app.GetShownView() != 1;
}

void CMainFrame::OnSelectModel()
{
    if (IsPrintPreview() || !IsEditViewShown() || !m_document.saveModified())
        return;
    CModelSelectDlg dialog(&mainWindow());
    dialog.m_machineType = m_app.GetMachineType();
    if (dialog.DoModal() != QDialog::Accepted || dialog.m_machineType == m_app.GetMachineType())
        return;

    m_app.WriteRegistryDword(TAVELNOR_KEY, VALUE_MACHINE_TYPE, DWORD(dialog.m_machineType));
    m_app.LoadMachineSettings();
    m_ribbon.RebuildHoopGallery();
    m_ribbon.recalcLayout();

    m_document.SetUpdateHint(UPDATE_HINT_REBUILD);
    m_document.onNewDocument();
    m_document.SetHoop(HOOP_CODE_DEFAULT);
    SyncHoopGallery();
    CRecordList& records = m_document.GetRecords();
    records.RemoveAll();
    records.Add(RECORD_INITIAL);
    m_document.updateAllViews(nullptr, 0);
    UpdateEditBoxes();

    CUsbManager::Destroy();
    StartUsbManager();
}
