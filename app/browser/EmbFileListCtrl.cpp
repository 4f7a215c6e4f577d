/*
 * Lists designs by hoop and turns the records of a place into rows. Adding a file or folder makes
 * a record and sets a bit in m_hoopMask, while FillItems shows the records whose bit is also in
 * m_hoopFilter; a change of filter or grouping therefore refills the rows without reading the
 * files again. Bits and groups follow the order of the hoop table, so RebuildGroups has to run
 * before records are added. Create also connects the messages of the thumbnail worker and of the
 * machine transfers to their handlers.
 */
#include "browser/EmbFileListCtrl.h"

#include "browser/InsertDesign.h"

#include "AppMessages.h"
#include "application/HemlarkApp.h"
#include "desktop/Strings.h"
#include "folders/PlacePaths.h"
#include "frame/HoopPages.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "model/files/SvdHeader.h"
#include "model/stitch/EmbData.h"
#include "model/workers/CommunicationThread.h"
#include "resources/StringIds.h"
#include "system/ByteReader.h"
#include "system/FileRangeRead.h"
#include "system/FileRead.h"
#include "system/MessageWindow.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"


namespace {

// Five 32-bit fields start at these offsets, the hoop code and four extents, 20 bytes in all. They
// end at 32 + 20 = 52 and 40 + 20 = 60, the listed minimums of the two types.
constexpr std::uint64_t SVD_HOOP_OFFSET = 32;
constexpr std::uint64_t SVP_HOOP_OFFSET = 40;

std::u16string NameOf(const std::u16string& path)
{
    const std::size_t cut = path.find_last_of(u'/');
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

std::u16string WithoutExtension(const std::u16string& name)
{
    // Only the last dot counts: "rose.v2.svb" becomes "rose.v2".
    const std::size_t dot = name.find_last_of(u'.');
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

// The root page's places with their pictures and groups.
struct tagRootPlace {
    int kind;
    UINT textId;
    int picture;
    int group;
};

constexpr tagRootPlace MACHINE_PLACES[] = {
    {FOLDER_KIND_BUILT_IN, IDS_FOLDER_BUILT_IN, 2, CEmbFileListCtrl::GROUP_MACHINE},
    {FOLDER_KIND_MACHINE_USB, IDS_FOLDER_MACHINE_USB, 3, CEmbFileListCtrl::GROUP_MACHINE},
};
constexpr tagRootPlace PC_PLACES[] = {
    {FOLDER_KIND_DESKTOP, IDS_FOLDER_DESKTOP, 7, CEmbFileListCtrl::GROUP_PC},
    {FOLDER_KIND_DOCUMENTS, IDS_FOLDER_DOCUMENTS, 8, CEmbFileListCtrl::GROUP_PC},
    {FOLDER_KIND_DESIGN_FOLDER, IDS_FOLDER_DESIGN_FOLDER, 1, CEmbFileListCtrl::GROUP_PC},
};

int DrivePicture(int kind)
{
    switch (kind) {
    case FOLDER_KIND_FIXED_DRIVE: return 4;
    case FOLDER_KIND_CDROM_DRIVE: return 5;
    default: return 6;
    }
}

} // namespace

CEmbFileListCtrl::CEmbFileListCtrl(const CHemlarkApp& app, platform::Window* parent, MachineProbe machineOpen)
    : CFileListCtrl(parent)
    , m_app(app)
    , m_parent(parent ? parent->handle() : 0)
    , m_machineOpen(std::move(machineOpen))
    , m_worker(std::make_unique<CImageMakeThread>())
{
    SetRootPath(u"\\");
}

CEmbFileListCtrl::~CEmbFileListCtrl()
{
    // The worker is stopped while the list's members still exist, before their own destructors
    // run.
    m_worker->Stop();
}

bool CEmbFileListCtrl::Create()
{
    RebuildGroups();
    // The handlers are set before the worker learns the window's handle and starts, so its first
    // reply already finds them.
    setHandler(WM_MAKE_THUMBNAIL, [this](const platform::Message& m) {
        MakeThumbnail(int(m.wParam), std::uint64_t(m.lParam));
        return LRESULT(0);
    });
    setHandler(WM_THUMBNAIL_READY, [this](const platform::Message& m) {
        // A message without a reply payload is dropped.
        if (const auto* reply = m.payload.get<tagThumbnailReply>())
            ThumbnailReady(*reply);
        return LRESULT(0);
    });
    setHandler(WM_COMM_START, [](const platform::Message&) { return LRESULT(0); });
    setHandler(WM_COMM_PROGRESS, [this](const platform::Message& m) {
        MachineProgress(int(m.wParam));
        return LRESULT(0);
    });
    setHandler(WM_COMM_FINISHED, [this](const platform::Message& m) {
        MachineFinished(int(m.wParam));
        return LRESULT(0);
    });
    m_worker->Owner().SetOwnerAndNotify(handle(), true);
    // A worker put in through SetWorker may already run; it is then kept and not started a second
    // time.
    return m_worker->IsStarted() || m_worker->Start();
}

void CEmbFileListCtrl::RebuildGroups()
{
    // The old groups go first, since a changed hoop table gives the same group numbers to other
    // hoops.
    removeAllGroups();
    addGroup(GROUP_MACHINE, platform::loadString(IDS_FOLDER_MACHINE));
    addGroup(GROUP_PC, platform::loadString(IDS_FOLDER_PC));
    addGroup(GROUP_FOLDER, platform::loadString(IDS_GROUP_FOLDER));
    const auto& rows = m_app.GetHoopTable();
    for (std::size_t i = 0; i < rows.size(); ++i)
        addGroup(GROUP_FIRST_HOOP + int(i), m_app.GetHoopCaption(int(rows[i].hoopCode)));
    // The bits after the hoop rows stand for folders and for hoops outside the table. With 5 rows,
    // bits 0 to 4 are hoops in groups 3 to 7, bit 5 is folders and bit 6 is the others.
    m_folderBit = int(rows.size());
    m_otherBit = m_folderBit + 1;
}

int CEmbFileListCtrl::RowOfHoop(int hoopCode) const
{
    const auto& rows = m_app.GetHoopTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A negative code matches no row; without the test the cast would turn it into a large
        // unsigned code.
        if (hoopCode >= 0 && rows[i].hoopCode == std::uint32_t(hoopCode))
            return int(i);
    }
    return -1;
}

std::optional<int> CEmbFileListCtrl::ReadHoop(const std::u16string& path, int type) const
{
    const std::filesystem::path file = ToFileSystemPath(path);
    // For a dst file the whole design is read and its extents are worked out from the stitches,
    // while the other types need only their header, which keeps the listing of a large folder
    // quick.
    if (type == EMB_FILE_DST) {
        CEmbFile reader;
        CEmbData design;
        if (!reader.ReadFile(file, design))
            return std::nullopt;
        const RECT e = design.CalcExtents(0, FALSE, FALSE, 100);
        return m_app.SelectHoopForExtents(reader.GetHoopCode(), e.left, e.top, e.right, e.bottom);
    }
    // The hoop code and the extents after it, as the header holds them.
    const bool svp = type == EMB_FILE_SVP;
    const std::uint64_t offset = svp ? SVP_HOOP_OFFSET : SVD_HOOP_OFFSET;
    const std::uint64_t minimum = svp ? SVP_LISTED_MINIMUM : SVD_LISTED_MINIMUM;
    platform::FileRangeReader reader;
    if (reader.open(file) != platform::FileError::None)
        return std::nullopt;
    std::uint8_t bytes[SVD_HEADER_SIZE] = {};
    std::size_t count = 0;
    // A read may return fewer bytes than asked for, so the count is held against the type's
    // minimum before any field is used.
    if (reader.read(0, bytes, count) != platform::FileError::None || count < minimum)
        return std::nullopt;
    platform::ByteReader in(std::span<const std::uint8_t>(bytes, count));
    in.seek(offset);
    const std::int32_t hoop = in.readI32();
    const std::int32_t left = in.readI32();
    const std::int32_t top = in.readI32();
    const std::int32_t right = in.readI32();
    const std::int32_t bottom = in.readI32();
    // One test after the five reads covers them all.
    if (!in.ok())
        return std::nullopt;
    return m_app.SelectHoopForExtents(hoop, left, top, right, bottom);
}

bool CEmbFileListCtrl::AddFileByPath(const std::u16string& path)
{
    const int type = CEmbFile::GetFileType(ToFileSystemPath(path));
    const bool designFolder = m_kind == FOLDER_KIND_DESIGN_FOLDER;
    // The range relies on the order of the type constants, with svd first and dst last. The Design
    // Folder takes svb alone.
    const bool accepted = designFolder ? type == EMB_FILE_SVB : type >= EMB_FILE_SVD && type <= EMB_FILE_DST;
    if (!accepted)
        return false;
    // A built-in design file holds a svd design with its header.
    const auto hoop = ReadHoop(path, type == EMB_FILE_SVB ? EMB_FILE_SVD : type);
    if (!hoop)
        return false;
    auto item = std::make_unique<CFileItem>(CFileItem::STATE_FILE, *hoop, NameOf(path));
    item->m_image = PICTURE_NO_THUMBNAIL;
    const int row = RowOfHoop(*hoop);
    // A hoop outside the table sets the extra bit, so the mask is not zero although FillItems
    // gives such a file no row.
    m_hoopMask |= 1 << (row >= 0 ? row : m_otherBit);
    m_files.push_back(std::move(item));
    return true;
}

bool CEmbFileListCtrl::AddFolder(const std::u16string& name)
{
    // The machine's own folder of stitch patterns holds no designs.
    if (m_kind == FOLDER_KIND_BUILT_IN && platform::equalsIgnoringAsciiCase(name, u"(UserST)"))
        return false;
    CFileListCtrl::AddFolder(name);
    // This relies on the base call having just appended the record.
    m_folders.back()->m_image = PICTURE_FOLDER;
    m_hoopMask |= 1 << m_folderBit;
    return true;
}

void CEmbFileListCtrl::ClearItems()
{
    CFileListCtrl::ClearItems();
    // The mask describes the records, so it has to go with them.
    m_hoopMask = 0;
}

void CEmbFileListCtrl::FillItems()
{
    // A filter that shares no bit with the page would leave it blank, so everything is shown
    // instead. Filter 4 (row 2) on a page with mask 35 (rows 0 and 1, and folders at bit 5) gives
    // 0 and is reset.
    if ((m_hoopFilter & m_hoopMask) == 0)
        m_hoopFilter = FILTER_ALL;
    if (m_hoopFilter & (1 << m_folderBit)) {
        for (const auto& folder : m_folders) {
            const int row = InsertItem(folder->m_name, PICTURE_FOLDER, std::make_unique<FOLDER_ITEM_DATA>(FOLDER_KIND_FOLDER));
            setItemGroup(row, GROUP_FOLDER);
        }
    }
    const bool designFolder = m_kind == FOLDER_KIND_DESIGN_FOLDER;
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        const CFileItem& file = *m_files[f];
        const int hoopRow = RowOfHoop(file.m_hoop);
        if (hoopRow < 0 || !(m_hoopFilter & (1 << hoopRow)))
            continue;
        // The item carries the record's index because filtering and sorting make row numbers
        // differ from positions in m_files. The records must therefore keep their order while rows
        // show them.
        auto data = std::make_unique<tagDesignItemData>(f);
        const int row = InsertItem(designFolder ? WithoutExtension(file.m_name) : file.m_name, file.m_image, std::move(data));
        setItemGroup(row, GROUP_FIRST_HOOP + hoopRow);
    }
    setGroupView(m_groupView);
}

void CEmbFileListCtrl::Refill()
{
    // Drawing stays off until the rows are filled and sorted, so the half-built list is not seen.
    setRedraw(false);
    deleteAllRows();
    FillItems();
    SortItems();
    setRedraw(true);
    invalidate();
}

void CEmbFileListCtrl::FillRoot()
{
    const auto insert = [this](const tagRootPlace& place, std::u16string text, platform::VolumeId volume) {
        const int row = InsertItem(std::move(text), place.picture, std::make_unique<FOLDER_ITEM_DATA>(place.kind, volume));
        setItemGroup(row, place.group);
    };
    ReportUnsupportedMachine();
    if (MachineOpen()) {
        for (const auto& place : MACHINE_PLACES)
            insert(place, platform::loadString(place.textId), 0);
    }
    for (const auto& place : PC_PLACES)
        insert(place, platform::loadString(place.textId), 0);
    const auto provider = platform::currentVolumeProvider();
    for (const platform::Volume& volume : provider->volumes()) {
        const std::optional<int> kind = FolderKindOfVolume(volume.kind);
        // A fixed drive is listed without being asked; other drives appear only when they are
        // ready, so an empty CD drive is left out.
        if (!kind || (*kind != FOLDER_KIND_FIXED_DRIVE && !provider->isReady(volume)))
            continue;
        // The text id is 0 because a drive brings its own display name, and the volume id tells
        // apart drives of the same kind.
        insert({*kind, 0, DrivePicture(*kind), GROUP_PC}, volume.displayName, volume.id);
    }
    // The root page is grouped whatever the user chose. m_groupView stays as it was, and FillItems
    // applies it again on a folder page.
    setGroupView(true);
}

void CEmbFileListCtrl::OpenFile(const std::u16string& name)
{
    if (!IsPcPlace(m_kind)) {
        OpenMachineFile(name);
        return;
    }
    // The Design Folder shows names without their extension.
    const std::u16string fileName = m_kind == FOLDER_KIND_DESIGN_FOLDER ? name + u".svb" : name;
    auto design = std::make_shared<tagInsertDesign>();
    design->name = fileName;
    if (platform::readWholeFile(ToFileSystemPath(JoinPlacePath(m_kind, m_path, fileName)), DESIGN_FILE_SIZE_LIMIT,
            design->data)
            != platform::FileError::None
        || design->data.empty())
        return;
    // The message holds the shared design, so the bytes outlive this call until the parent handles
    // it.
    platform::postMessage(m_parent, {WM_INSERT_DESIGN, 0, -1, platform::MessagePayload(std::move(design))});
}

void CEmbFileListCtrl::SetGroupView(bool on)
{
    if (on == m_groupView)
        return;
    m_groupView = on;
    // With no records there is nothing to refill; the new setting takes effect at the next fill.
    if (m_hoopMask == 0)
        return;
    m_hoopFilter = FILTER_ALL;
    Refill();
}

void CEmbFileListCtrl::SetHoopFilter(int bits)
{
    if (bits == m_hoopFilter)
        return;
    // FillItems may turn this back into FILTER_ALL when no record matches, so the filter read
    // afterwards can differ from the bits passed in.
    m_hoopFilter = bits;
    Refill();
}

void CEmbFileListCtrl::StepHoopFilter(bool forward)
{
    // The paging function's value for all pages goes straight into the filter, so the two
    // constants have to be equal.
    static_assert(FILTER_ALL == ALL_HOOP_PAGES);
    SetHoopFilter(StepHoopPage(WORD(m_hoopFilter), WORD(m_hoopMask), int(m_app.GetHoopTable().size()),
        forward ? HoopPageStep::Next : HoopPageStep::Previous));
}
