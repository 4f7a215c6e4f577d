#pragma once
// The File Manager's four transfers between its lists: PC files to a flash drive or to the
// machine, and files of a flash drive or of the machine to the PC folder. Each takes the
// checked files of its source list in list order, asks before replacing a file of the same
// name, reports what it left out, and brings the destination list up to date. A transfer
// returns 1 when the source list's checks are to be cleared, 0 when not.

#include "system/types.h"

#include <functional>
#include <string>
#include <vector>

class CFolderListCtrl;
class CMacUsbListCtrl;
class CPcListCtrl;
struct tagMachineLinkExports;

namespace platform {
class Window;
}

class CManageTransfers {
public:
    // The built-in memory's stitch-pattern folder holds at most this many patterns.
    static constexpr int BUILT_IN_STX_LIMIT = 30;

    CManageTransfers(CPcListCtrl& pcList, CMacUsbListCtrl& rightList, platform::Window* owner);

    void SetDevice(HANDLE device) { m_device = device; }
    // Called when a skipped file changed a list's checked count.
    void SetCountChanged(std::function<void()> changed) { m_countChanged = std::move(changed); }
    // The exports the transfer dialogs call instead of the bound library (tests).
    void SetExports(const tagMachineLinkExports* exports) { m_exports = exports; }

    int SendToDrive();
    int SendToMachine();
    int ReceiveFromDrive();
    int ReceiveFromMachine();

private:
    struct tagAccepted {
        std::u16string name;
        int destinationRow; // the item it replaces, -1 for a new name
    };
    // What a walk left to transfer; empty with ended when every checked file was skipped.
    struct tagWalk {
        std::vector<tagAccepted> accepted;
        bool ended = false;
    };

    // Walks the checked files taken before the walk; check gives false for a file it leaves
    // out. A file that passed is asked about when the destination lists its name.
    tagWalk Walk(CFolderListCtrl& source, const CFolderListCtrl& destination,
        const std::function<bool(const std::u16string& name)>& check);
    // Copies the accepted names between PC folders, collecting the failures of the kinds that
    // are reported together; the rest are shown at once under the caption.
    void CopyNames(const std::vector<tagAccepted>& accepted, const std::u16string& from, const std::u16string& to,
        bool driveKinds, UINT caption);
    HWND OwnerHandle() const;

    CPcListCtrl& m_pcList;
    CMacUsbListCtrl& m_rightList;
    platform::Window* m_owner;
    HANDLE m_device = 0;
    std::function<void()> m_countChanged;
    const tagMachineLinkExports* m_exports = nullptr;
};
