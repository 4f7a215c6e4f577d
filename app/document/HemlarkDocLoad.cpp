/*
 * Brings designs into the document, either replacing its contents or adding to them. Opening a
 * file clears the document and, by way of serialize, runs LoadFromFile, then ReadDesignBuffer,
 * which picks the hoop, then AddPatterns, which makes the nodes. InsertDesign goes straight to
 * AddPatterns and so keeps the nodes and hoop already there. The inner steps only record an error
 * code through Fail; onOpenDocument and InsertDesign show the message.
 */
#include "document/HemlarkDoc.h"

#include "application/HemlarkApp.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Window.h"
#include "document/HemlarkFrame.h"
#include "model/files/EmbFile.h"
#include "model/hoop/HoopGeometry.h"
#include "model/stitch/EmbData.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "system/ByteReader.h"
#include "system/FileRead.h"

#include <algorithm>
#include <vector>

namespace {

// Where the hoop code and the four extents lie in a file's header, and the bytes it needs.
struct tagHoopFields {
    int type;
    std::size_t hoopOffset;
    // The hoop code and four extents take 4 bytes each, so this is hoopOffset + 20: 32 gives 52
    // and 40 gives 60.
    std::size_t headerSize;
};

const tagHoopFields HOOP_FIELDS[] = {
    {EMB_FILE_SVD, 32, 52},
    {EMB_FILE_SVD_PLUS, 32, 52},
    {EMB_FILE_SVP, 40, 60},
};

struct tagLoadErrorMessage {
    int code;
    UINT textId;
    UINT captionId;
    platform::MessageIcon icon;
};

const tagLoadErrorMessage LOAD_ERROR_MESSAGES[] = {
    {LOAD_ERR_STIPPLING, IDS_STIPPLING_DESIGN, IDS_CONFIRM, platform::MessageIcon::Information},
    {LOAD_ERR_CUTWORK, IDS_CUTWORK_DESIGN, IDS_CONFIRM, platform::MessageIcon::Information},
    {LOAD_ERR_HOOP, IDS_LARGER_THAN_HOOP, IDS_CONFIRM, platform::MessageIcon::Information},
    {LOAD_ERR_PATTERNS, IDS_TOO_MANY_PATTERNS, IDS_CONFIRM, platform::MessageIcon::Information},
    {LOAD_ERR_STITCHES, IDS_TOO_MANY_STITCHES, IDS_CONFIRM, platform::MessageIcon::Information},
    {LOAD_ERR_LAYERS, IDS_TOO_MANY_LAYERS, IDS_CONFIRM, platform::MessageIcon::Information},
};
// Every other code.
const tagLoadErrorMessage OPEN_FAILED_MESSAGE = {0, IDS_OPEN_FAILED, IDS_WARNING, platform::MessageIcon::Warning};

// The palette row that "Any" blocks of edit entries take.
constexpr int ANY_COLOR_PALETTE_INDEX = 1;

} // namespace

// Returns false so that a caller can record the code and leave in one statement.
bool CHemlarkDoc::Fail(int code)
{
    m_lastError = code;
    return false;
}

bool CHemlarkDoc::LoadFromFile(const std::filesystem::path& path)
{
    std::vector<BYTE> bytes;
    switch (platform::readWholeFile(path, DESIGN_FILE_SIZE_LIMIT, bytes)) {
    case platform::FileError::None:
        break;
    case platform::FileError::TooLarge:
    // A file over the size limit is reported with the same code as a lack of memory; other read
    // errors count as no data.
    case platform::FileError::OutOfMemory:
        return Fail(LOAD_ERR_MEMORY);
    default:
        return Fail(LOAD_ERR_NO_DATA);
    }
    return ReadDesignBuffer(bytes, CEmbFile::GetFileType(path));
}

bool CHemlarkDoc::ReadDesignBuffer(std::span<const BYTE> data, int type)
{
    // Done before any check, so a buffer that is refused leaves an empty document. It also means
    // SetHoop below doesn't measure the new hoop against the old nodes.
    ResetContents();
    int hoopCode = HOOP_CODE_UNKNOWN;
    RECT extents {};
    const auto fields = std::find_if(std::begin(HOOP_FIELDS), std::end(HOOP_FIELDS), [type](const auto& f) { return f.type == type; });
    if (fields != std::end(HOOP_FIELDS)) {
        // The reads below use fixed offsets, so a shorter buffer must stop here: an SVD file of 51
        // bytes is refused.
        if (data.size() < fields->headerSize)
            return Fail(LOAD_ERR_DECODE);
        platform::ByteReader reader(data);
        hoopCode = std::int32_t(reader.readU32At(fields->hoopOffset));
        // For SVD the extents lie at 36, 40, 44 and 48, right after the hoop code at 32.
        extents = {reader.readI32At(fields->hoopOffset + 4), reader.readI32At(fields->hoopOffset + 8),
            reader.readI32At(fields->hoopOffset + 12), reader.readI32At(fields->hoopOffset + 16)};
    } else if (type == EMB_FILE_DST) {
        // No hoop code is read for DST, so the design is decoded here just for its extents;
        // AddPatterns decodes the data again for the nodes.
        CEmbData design;
        CEmbFile file(EMB_FILE_DST);
        if (!file.ReadMemory(data, design))
            return Fail(LOAD_ERR_DECODE);
        design.UpdateExtents();
        const RECT placed = design.GetRect();
        // Changes the signs of left and bottom to get distances from the origin: left -300, top
        // 200, right 300, bottom -200 become 300, 200, 300, 200.
        extents = {-placed.left, placed.top, placed.right, -placed.bottom};
    } else {
        return Fail(LOAD_ERR_TYPE);
    }
    // The result is not needed: false may just mean that this hoop was already set, and
    // AddPatterns tests the design against whichever hoop is in force.
    SetHoop(m_app.SelectHoopForExtents(hoopCode, extents.left, extents.top, extents.right, extents.bottom));
    if (m_frame)
        m_frame->EndSewingOrderMode();
    return AddPatterns(data, type);
}

// All refusals come before the first AddNode, so a refused design leaves the placed nodes as they
// were.
bool CHemlarkDoc::AddPatterns(std::span<const BYTE> data, int type)
{
    m_lastError = 0;
    if (data.empty())
        return Fail(LOAD_ERR_NO_DATA);
    auto flat = std::make_unique<CEmbData>();
    CEmbFile file(type);
    if (!file.ReadMemory(data, *flat))
        return Fail(LOAD_ERR_DECODE);
    if (flat->GetDesignMark() == 3)
        return Fail(LOAD_ERR_STIPPLING);
    // GetRect is used for the hoop test next, so the extents are brought up to date first.
    flat->UpdateExtents();
    if (!FitsHoop(flat->GetRect()))
        return Fail(LOAD_ERR_HOOP);
    if (!CanAddStitches(flat->GetStitchCount()))
        return Fail(LOAD_ERR_STITCHES);
    if (!CanAddLayers(flat->GetLayerCount()))
        return Fail(LOAD_ERR_LAYERS);

    const int entries = file.GetEditCount();
    // A file without edit entries still becomes one node, hence at least 1: with 49 nodes placed
    // it fits the limit of 50, with 50 it is refused.
    if (m_nodes.GetCount() + std::max(entries, 1) > DOC_PATTERN_LIMIT)
        return Fail(LOAD_ERR_PATTERNS);
    // Every entry must give its node before any is added; when one does not, the whole design
    // goes in as one node, so that nothing of the file is lost on the next save.
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    for (int i = 0; i < entries; ++i) {
        auto node = file.CreateNode(i);
        if (!node) {
            nodes.clear();
            break;
        }
        if (CEmbData* design = node->AsData())
            design->ReplaceAnyColor(ANY_COLOR_PALETTE_INDEX);
        nodes.push_back(std::move(node));
    }
    // Reached with no nodes both when the file has no entries and when one of them failed.
    if (nodes.empty()) {
        // Recentred only after the hoop test, which needed the design where the file places it.
        // The pointer is given away on the next line, so flat can't be used after that.
        flat->Recenter();
        nodes.push_back(std::move(flat));
    }
    for (auto& node : nodes)
        AddNode(std::move(node));

    std::vector<BYTE> picture;
    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    // Non-zero means that the file has a picture. The nodes are already in, so declining the
    // picture doesn't undo the insert.
    if (file.GetPicture(picture, valueA, valueB) != 0)
        TakePicture(std::move(picture), valueA, valueB);
    if (m_frame)
        m_frame->UpdateStatusInfo();
    return true;
}

void CHemlarkDoc::TakePicture(std::vector<BYTE> bytes, std::int32_t valueA, std::int32_t valueB)
{
    if (!m_picture.IsEmpty() && *m_picture.bytes == bytes) {
        m_pictureChanged = false;
        return;
    }
    // Opening a file has already removed the old picture, so the question comes up only when a
    // design is inserted. Without a frame the new picture replaces the old one unasked.
    if (!m_picture.IsEmpty() && m_frame) {
        const int answer = ShowStringMessage(MainWindow(), IDS_REPLACE_BACKGROUND, IDS_CONFIRM,
            platform::MessageIcon::Question, platform::MessageButtons::YesNo);
        if (answer == platform::ANSWER_NO) {
            m_pictureChanged = false;
            return;
        }
    }
    // A new buffer is made instead of overwriting the old one, so other copies of the old
    // tagPictureData keep their bytes.
    m_picture.bytes = std::make_shared<const std::vector<BYTE>>(std::move(bytes));
    m_picture.valueA = valueA;
    m_picture.valueB = valueB;
    m_pictureChanged = true;
}

bool CHemlarkDoc::InsertDesign(std::span<const BYTE> data, int type)
{
    const bool added = AddPatterns(data, type);
    if (added) {
        // Recorded once the nodes are in, and only for a design that was accepted.
        m_records.Add(RECORD_ADD);
        setModified(true);
    } else {
        ShowLoadError(MainWindow(), m_lastError);
    }
    m_updateHint = UPDATE_HINT_REBUILD;
    updateAllViews(nullptr, 0);
    return added;
}

int CHemlarkDoc::ShowLoadError(HWND owner, int code) const
{
    // No error: no box is shown and the answer is as if OK had been pressed.
    if (code == 0)
        return platform::ANSWER_OK;
    const auto found = std::find_if(std::begin(LOAD_ERROR_MESSAGES), std::end(LOAD_ERROR_MESSAGES),
        [code](const auto& m) { return m.code == code; });
    const tagLoadErrorMessage& message = found != std::end(LOAD_ERROR_MESSAGES) ? *found : OPEN_FAILED_MESSAGE;
    // A handle that is no window leaves the choice of owner to the service (the active window).
    return ShowStringMessage(platform::Window::fromHandle(owner) ? owner : 0, message.textId, message.captionId, message.icon);
}

bool CHemlarkDoc::onOpenDocument(const std::filesystem::path& path)
{
    if (m_frame && !m_frame->IsPrintPreview() && !m_frame->IsEditViewShown())
        m_frame->ShowEditView();
    // Comes before the type check, so a file of an unsupported type also leaves an empty document.
    onNewDocument();
    bool result = false;
    const int type = CEmbFile::GetFileType(path);
    // Relies on the supported types being numbered from EMB_FILE_SVD to EMB_FILE_DST without a
    // gap.
    if (type < EMB_FILE_SVD || type > EMB_FILE_DST) {
        m_lastError = LOAD_ERR_TYPE;
        ShowLoadError(MainWindow(), m_lastError);
    } else if (platform::Document::onOpenDocument(path)) {
        // The base class's success isn't enough, as serialize returns nothing; whether the design
        // was read is in m_loadResult.
        result = m_loadResult;
        if (!result)
            ShowLoadError(MainWindow(), m_lastError);
    }
    // Also done after a failed load, since the hoop may have changed before AddPatterns refused
    // the design.
    if (OnEditScreen()) {
        m_frame->SyncHoopGallery();
        m_frame->UpdateEditBoxes();
    }
    // Set before the update, because the views read the hint while they are being updated.
    m_updateHint = UPDATE_HINT_REBUILD;
    updateAllViews(nullptr, 0);
    return result;
}
