/*
 * Plain functions with the exports' signatures find their fake through a process-wide pointer,
 * because a table of function pointers carries no object. The link operations log themselves
 * through Call, which also picks the scripted result, and the upload functions then hand out heap
 * copies made by Block. Such a copy stays counted in liveBlocks until FakeGlobalHeapFree releases
 * it, so a test can find a leak by comparing the count with 0.
 */
#include "FakeMachineLink.h"

#include "model/machine/MachineFolderListWriter.h"

#include <cstdlib>
#include <cstring>

namespace {

// Set by the constructor and cleared by the destructor. Current dereferences it unchecked, so a
// fake must be alive whenever an export runs.
CFakeMachineLink* g_current = nullptr;

std::u16string Text(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string(u"(null)");
}

int FakeDownloadFile(HANDLE, WORD, const char16_t* path, const void* data, DWORD size)
{
    auto& fake = CFakeMachineLink::Current();
    const auto* bytes = static_cast<const BYTE*>(data);
    // Stored before Call, so onCall can already look at the payload, and kept even when the
    // scripted result is a failure.
    fake.downloaded.emplace_back(bytes, bytes + size);
    return fake.Call(u"DownloadFile " + Text(path));
}

int FakeUploadFile(HANDLE, WORD, const char16_t* path, void** data, int* size)
{
    auto& fake = CFakeMachineLink::Current();
    const int result = fake.Call(u"UploadFile " + Text(path));
    if (result == COMM_OK) {
        // A path without an entry gets an empty one here: the upload succeeds with size 0 and
        // still hands out a block to free.
        const auto& bytes = fake.files[Text(path)];
        *data = fake.Block(bytes);
        *size = int(bytes.size());
    }
    return result;
}

int FakeUploadList(HANDLE, WORD, const char16_t* path, void** list, int* size)
{
    auto& fake = CFakeMachineLink::Current();
    const int result = fake.Call(u"UploadList " + Text(path));
    if (result == COMM_OK) {
        auto it = fake.listings.find(Text(path));
        // Looked up after Call, so onCall can still change what this very call answers.
        const auto& bytes = it != fake.listings.end() ? it->second : fake.otherListing;
        *list = fake.Block(bytes);
        *size = int(bytes.size());
    }
    return result;
}

int FakeEraseFile(HANDLE, WORD, const char16_t* path)
{
    return CFakeMachineLink::Current().Call(u"EraseFile " + Text(path));
}

int FakeRenameFile(HANDLE, WORD, const char16_t* path, const char16_t* newName)
{
    return CFakeMachineLink::Current().Call(u"RenameFile " + Text(path) + u" " + Text(newName));
}

int FakeCreateFolder(HANDLE, WORD, const char16_t* parent, const char16_t* name)
{
    return CFakeMachineLink::Current().Call(u"CreateFolder " + Text(parent) + u" " + Text(name));
}

int FakeRenameFolder(HANDLE, WORD, const char16_t* path, const char16_t* newName)
{
    return CFakeMachineLink::Current().Call(u"RenameFolder " + Text(path) + u" " + Text(newName));
}

int FakeDeleteFolder(HANDLE, WORD, const char16_t* path)
{
    return CFakeMachineLink::Current().Call(u"DeleteFolder " + Text(path));
}

int FakeDownloadData(HANDLE, WORD dataId, const void* data, DWORD size)
{
    auto& fake = CFakeMachineLink::Current();
    const auto* bytes = static_cast<const BYTE*>(data);
    fake.downloaded.emplace_back(bytes, bytes + size);
    fake.dataIds.push_back(dataId);
    return fake.Call(u"DownloadData");
}

int FakeUploadData(HANDLE, WORD dataId, void** data, int* size, BYTE* flags)
{
    auto& fake = CFakeMachineLink::Current();
    fake.dataIds.push_back(dataId);
    const int result = fake.Call(u"UploadData");
    // The flags are written whatever the result; data and size only on success.
    if (flags)
        *flags = fake.dataFlags;
    if (result == COMM_OK) {
        *data = fake.Block(fake.dataBlock);
        *size = int(fake.dataBlock.size());
    }
    return result;
}

int FakeGlobalHeapFree(void** block)
{
    // An empty slot returns 0 and leaves the count alone. As a freed slot is set to null, freeing
    // it twice counts once.
    if (!block || !*block)
        return 0;
    std::free(*block);
    *block = nullptr;
    --CFakeMachineLink::Current().liveBlocks;
    return 1;
}

} // namespace

CFakeMachineLink::CFakeMachineLink()
{
    g_current = this;
    m_exports.DownloadFile = FakeDownloadFile;
    m_exports.UploadFile = FakeUploadFile;
    m_exports.UploadList = FakeUploadList;
    m_exports.EraseFile = FakeEraseFile;
    m_exports.RenameFile = FakeRenameFile;
    m_exports.CreateFolder = FakeCreateFolder;
    m_exports.RenameFolder = FakeRenameFolder;
    m_exports.DeleteFolder = FakeDeleteFolder;
    m_exports.DownloadData = FakeDownloadData;
    m_exports.UploadData = FakeUploadData;
    m_exports.GlobalHeapFree = FakeGlobalHeapFree;
}

CFakeMachineLink::~CFakeMachineLink()
{
    g_current = nullptr;
}

CFakeMachineLink& CFakeMachineLink::Current()
{
    return *g_current;
}

int CFakeMachineLink::Call(std::u16string text)
{
    calls.push_back(text);
    // The call is in the log by now but its result is not yet looked up, so the hook can script
    // the outcome of the call it is watching.
    if (onCall)
        onCall(text);
    const auto it = results.find(text);
    return it == results.end() ? COMM_OK : it->second;
}

void* CFakeMachineLink::Block(const std::vector<BYTE>& bytes)
{
    // The spare byte keeps the block non-null for empty data and puts a zero after the content: 3
    // bytes take 4. It comes from calloc because FakeGlobalHeapFree uses free.
    void* block = std::calloc(bytes.size() + 1, 1);
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    ++liveBlocks;
    return block;
}

std::vector<BYTE> CFakeMachineLink::Listing(const std::vector<tagEntry>& entries)
{
    std::vector<tagMachineListItem> items;
    items.reserve(entries.size());
    // The size field alone tells a folder from a file; files all get the size 100.
    for (const tagEntry& e : entries)
        items.push_back({e.name, e.folder ? MACHINE_LIST_FOLDER_SIZE : 100});
    return WriteMachineFolderList(items);
}
