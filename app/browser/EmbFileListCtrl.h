#pragma once
// The design browser: the file list whose files are designs, shown as thumbnails grouped and
// filtered by hoop. PC designs are listed from their headers and drawn by the background
// thumbnail maker, one after another; each listing has its own number, so replies and chain
// messages of an earlier listing are dropped. Machine folders are listed and received through
// the USB manager, one command of this list at a time, and their thumbnails are drawn from the
// received bytes.

#include "desktop/ImageList.h"
#include "desktop/thumbnails/ImageMakeThread.h"
#include "folders/FileListCtrl.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class CHemlarkApp;

// A design's control item: the file record it shows, which its thumbnail goes to.
struct tagDesignItemData : FOLDER_ITEM_DATA {
    explicit tagDesignItemData(std::size_t file) : FOLDER_ITEM_DATA(FOLDER_KIND_FILE), record(file) {}
    std::size_t record;
};

class CEmbFileListCtrl : public CFileListCtrl {
public:
    static constexpr int GROUP_MACHINE = 0;
    static constexpr int GROUP_PC = 1;
    static constexpr int GROUP_FOLDER = 2;
    static constexpr int GROUP_FIRST_HOOP = 3;
    static constexpr int FILTER_ALL = 65535;
    static constexpr int PICTURE_FOLDER = 1;
    static constexpr int PICTURE_NO_THUMBNAIL = 9;
    static constexpr int FRAME_BITMAP = 338;
    static constexpr int FRAME_BITMAP_INFORMATION = 339;
    // Shorter files cannot hold the header fields read from them.
    static constexpr std::uint64_t SVD_LISTED_MINIMUM = 52;
    static constexpr std::uint64_t SVP_LISTED_MINIMUM = 60;

    // Whether a machine is open; none: whether the USB manager holds a device.
    using MachineProbe = std::function<bool()>;

    CEmbFileListCtrl(const CHemlarkApp& app, platform::Window* parent = nullptr, MachineProbe machineOpen = {});
    ~CEmbFileListCtrl() override;

    // The groups of the current machine's hoops and the worker; false when the worker does not
    // start.
    bool Create();
    void RebuildGroups();

    bool AddFileByPath(const std::u16string& path) override;
    bool AddFolder(const std::u16string& name) override;
    void ClearItems() override;
    void StartThumbnails() override;
    void FillItems() override;
    // The places: the machine's memories while a machine is open, then Desktop, Documents, the
    // Design Folder and the drives.
    void FillRoot() override;
    // A PC design's bytes to the parent window (WM_INSERT_DESIGN); nothing for a file that does
    // not read or is empty. A machine design is received first and handed on when its receive
    // ends well.
    void OpenFile(const std::u16string& name) override;

    void SetGroupView(bool on);
    bool GetGroupView() const { return m_groupView; }
    void SetHoopFilter(int bits);
    int GetHoopFilter() const { return m_hoopFilter; }
    int GetHoopMask() const { return m_hoopMask; }
    // The paging commands: the next (or previous) page of the hoop table that holds designs, all
    // after the last.
    void StepHoopFilter(bool forward);
    void SetFitToDesign(bool on) { m_fitToDesign = on; }
    bool GetFitToDesign() const { return m_fitToDesign; }
    // Takes effect at the next refresh, which rebuilds the image list.
    void SetShowInformation(bool on) { m_showInformation = on; }
    bool GetShowInformation() const { return m_showInformation; }
    const platform::ImageList* GetImages() const { return m_images.get(); }
    std::uint64_t GetListing() const { return m_listing; }

    // ---- The machine's places, the title and the Design Folder ----
    // How long the root page's machine probe waits for the machine link's lock: a transfer of
    // another program must not freeze the window.
    static constexpr DWORD PROBE_LOCK_WAIT_MS = 1000;

    // Machine storages are listed through the USB manager; other places end this list's machine
    // command first.
    void Refresh() override;
    // A design of a machine listing (svd, svd+, svp), kept sorted by name. Its hoop is the row
    // whose gallery image number is key (the listing's size field), else the row tried last by
    // the automatic choice.
    bool AddFile(const std::u16string& name, int key) override;
    // The thumbnail of a received design on the item of the record of that name.
    bool ShowReceivedFile(const BYTE* data, UINT size, const std::u16string& name) override;
    bool ChooseDesignFolder() override;
    // Starts the listing of a machine folder; the page fills when it arrives.
    void ListMachineFolder(WORD storage, const std::u16string& path);
    // The page of a listing's bytes; a malformed listing gives an empty page. Names that cannot
    // stand in a machine path are skipped.
    void ShowMachineList(std::span<const std::uint8_t> listing);
    // Ends the USB manager's command when it is this list's.
    void CancelMachineCommand();
    // Shows the current place again where it still exists, after the built-in designs changed.
    void RefreshAll();
    // "( caption ) " and the path's components below the place.
    void GetTitleText(std::u16string* out) const;

protected:
    CImageMakeThread& Worker() { return *m_worker; }
    // Between construction and Create tests put in a worker of their own.
    void SetWorker(std::unique_ptr<CImageMakeThread> worker) { m_worker = std::move(worker); }

private:
    int RowOfHoop(int hoopCode) const;
    void Refill();
    void MakeThumbnail(int index, std::uint64_t listing);
    void ThumbnailReady(const tagThumbnailReply& reply);
    std::shared_ptr<const tagThumbnailSettings> ThumbnailSettings();
    std::optional<int> ReadHoop(const std::u16string& path, int type) const;
    // The hoop of a file whose hoop is one of the current machine's; none for the others.
    std::optional<tagHoopGeometry> MachineHoopOf(const CFileItem& file) const;
    // The new picture on a record and the control items that show it.
    void SetRecordPicture(std::size_t record, const QImage& image);
    // Drops what the worker and the queue still hold of the current listing.
    void DropListing();

    // The machine command of this list that runs, if any.
    enum class MachineCommand { None, List, Thumbnails, Open };
    bool MachineOpen() const;
    // Ends a command of this list and empties the manager's items; false while another
    // window's command runs.
    bool ReadyForMachineCommand();
    void ReportUnsupportedMachine();
    void OpenMachineFile(const std::u16string& name);
    void MachineProgress(int index);
    void MachineFinished(int result);
    void ReceiveMachineThumbnails();
    void InsertReceivedDesign();
    void ShowMachineError(int result);

    const CHemlarkApp& m_app;
    HWND m_parent = 0;
    MachineProbe m_machineOpen;
    std::unique_ptr<CImageMakeThread> m_worker;
    std::unique_ptr<platform::ImageList> m_images;
    std::shared_ptr<const tagThumbnailSettings> m_settings; // of the current listing
    int m_frameBitmap = FRAME_BITMAP;
    int m_width = 128;
    int m_height = 128;
    bool m_groupView = true;
    int m_hoopFilter = FILTER_ALL;
    int m_hoopMask = 0;
    bool m_fitToDesign = true;
    bool m_showInformation = false;
    bool m_labelSpace = true;
    int m_folderBit = 0;
    int m_otherBit = 1;
    std::uint64_t m_listing = 0;
    MachineCommand m_machineCommand = MachineCommand::None;
    std::u16string m_openName; // the machine design being received to be inserted
};
