#pragma once
// The progress dialog of every machine operation: owns one transfer worker, starts it when the
// window is first shown, animates the bar while items go through and ends when the result has
// arrived. The caller adds the items, runs the dialog and reads the result, the received items
// and the failed names.

#include "desktop/DialogWindow.h"
#include "desktop/ProgressBar.h"
#include "model/machine/MachineLink.h"
#include "model/workers/CommunicationThread.h"
#include "transfer/TransferProgress.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;

constexpr UINT IDD_TRANSFER_DIALOG = 2001;
constexpr UINT IDC_TRANSFER_PROGRESS = 3101;
constexpr UINT IDC_TRANSFER_TEXT = 3102;

class CTransferDialog : public platform::DialogWindow {
public:
    CTransferDialog(HANDLE device, WORD storage, const char16_t* folder, int op, platform::Window* parent = nullptr);
    ~CTransferDialog() override;

    // Items, before the run: each for its operations only, false once the dialog has closed.
    bool AddFile(const char16_t* path); // op 2: the whole file under its name
    bool AddData(const char16_t* name, const void* data, DWORD size); // op 2
    bool AddName(const char16_t* name); // ops 3 and 5
    bool AddRename(const char16_t* oldName, const char16_t* newName); // ops 4 and 7

    // 1 when the worker's result was COMM_OK, else 2.
    int DoModal() { return runModal(); }

    // ---- After the run ----
    int GetResult() const { return m_result; }
    int GetItemCount() const;
    std::u16string GetItemName(int index) const;
    std::vector<BYTE> GetItemData(int index) const;
    int GetFailedCount() const { return int(m_failedNames.size()); }
    std::u16string GetFailedName(int index) const;

    const CTransferProgress& Progress() const { return m_progress; }
    std::u16string Text() const;
    // The exports to call instead of the process's bound library (tests).
    void SetExports(const tagMachineLinkExports* exports) { m_worker.SetExports(exports); }

protected:
    bool onInitDialog() override;
    void onFirstShow() override;
    void onDestroy() override;
    void onTimer(UINT id) override;

private:
    bool CanAdd(std::initializer_list<int> ops) const;
    void AddItem(std::unique_ptr<CCommunicationData> item);
    void ShowProgress();
    void EndWhen(std::optional<int> result);

    CCommunicationThread m_worker;
    QLabel* m_text = nullptr; // owned by the window's widget
    std::unique_ptr<platform::ProgressBar> m_bar;
    CTransferProgress m_progress;
    bool m_accepting = true; // items may be added
    bool m_closed = false; // results published
    std::vector<std::u16string> m_failedNames;
    int m_result = COMM_OK;
    bool m_started = false;
};
