#pragma once
// The design browser's background worker: reads one design file and draws its thumbnail (the
// design on its frame, with caption lines and a file-type badge when asked), then posts it to
// the owner window as the payload of WM_THUMBNAIL_READY.
//
// A request is a value: it names the file by folder and name and carries the hoop and the
// settings it needs, so nothing the window thread later changes or frees is read here. It goes
// into a one-slot mailbox (a newer request replaces one not yet taken) and the window thread
// never waits for the worker. Every request that is not cancelled is answered, without a
// picture when the file cannot be drawn.

#include "model/draw/DrawCtrl.h"
#include "model/hoop/HoopGeometry.h"
#include "model/workers/ThreadCtrl.h"
#include "model/workers/WorkerOwner.h"
#include "system/Event.h"
#include "system/Surface.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class CEmbData;

// wParam the index of the request; the payload a tagThumbnailReply.
constexpr UINT WM_THUMBNAIL_READY = 0x1601;

// What a listing's thumbnails share, copied from the owner with the request for item 0.
struct tagThumbnailSettings {
    int width = 128;
    int height = 128;
    bool fitToDesign = true;
    bool showInformation = false;
    QImage frame; // the background, width x height
    platform::Font captionFont {u"Arial", 15};
    CDrawCtrl drawing;
    // The badge pictures by id (null for none); called on the worker thread.
    std::function<QImage(UINT)> badges;
};

struct tagThumbnailRequest {
    std::filesystem::path folder;
    std::u16string name;
    // The item's hoop when it is one of the current machine's.
    std::optional<tagHoopGeometry> machineHoop;
    std::shared_ptr<const tagThumbnailSettings> settings;
    int index = 0;
    std::uint64_t generation = 0; // the owner's listing the request belongs to
};

struct tagThumbnailReply {
    int index = 0;
    std::uint64_t generation = 0;
    QImage image; // null when the file could not be read or drawn
};

class CImageMakeThread : public CThreadCtrl {
public:
    CImageMakeThread();
    ~CImageMakeThread() override;

    // The window the replies go to.
    CWorkerOwner& Owner() { return m_owner; }

    // Hands the request to the worker; one it has not taken yet is replaced. Never waits.
    void Request(tagThumbnailRequest request);
    // Forgets a request not taken and abandons the item in progress: neither is answered.
    void Cancel();
    bool IsRunning() const { return m_running; }
    // Forgets the owner (a reply on its way is dropped), interrupts a running item and ends
    // the thread.
    void Stop();

    // The thumbnail of a read design: frame, design square, edge lines and, with information,
    // the caption and the badge of the file type. Null when a surface cannot be made.
    static QImage MakeImage(const CEmbData& design, int fileType, const tagThumbnailSettings& settings,
        const std::optional<tagHoopGeometry>& machineHoop);
    // The badge at (123, y), white transparent.
    static void DrawBadge(platform::Surface& dc, int y, const QImage& badge);

protected:
    void Run() override;
    // Between the read and the reply: tests hold the worker here.
    virtual void BeforeReply() {}

private:
    std::mutex m_mailboxLock;
    std::optional<tagThumbnailRequest> m_mailbox;
    std::atomic<bool> m_running{false};
    platform::Event m_cancel{platform::Event::Reset::Manual};
    CWorkerOwner m_owner;
};
