/*
 * Binds the machine link library once for the whole process and hands out one shared table of its
 * functions. LoadUsbLibrary resolves each listed name into a local table and publishes it only
 * when none is missing; until then GetUsbLibrary returns null. A folder set with
 * SetUsbLibraryFolder replaces the program folder, but has an effect only before the first
 * successful load.
 */
#include "model/workers/UsbLibrary.h"

#include "system/DynamicLibrary.h"
#include "system/Paths.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace {

// Each table member has its own function type. One instance per member hides that behind a common
// signature, so that a single array can pair names with binders.
template <auto Member>
void Bind(tagMachineLinkExports& exports, void* symbol)
{
    using Function = std::remove_reference_t<decltype(exports.*Member)>;
    exports.*Member = reinterpret_cast<Function>(symbol);
}

struct tagExportName {
    const char* name;
    void (*bind)(tagMachineLinkExports&, void*);
};

// In the order the callers have always bound them.
constexpr tagExportName EXPORT_NAMES[] = {
    {"RegisterMachineDeviceNotification", Bind<&tagMachineLinkExports::RegisterMachineDeviceNotification>},
    {"GetConnectedDevice", Bind<&tagMachineLinkExports::GetConnectedDevice>},
    {"GetMachineType", Bind<&tagMachineLinkExports::GetMachineType>},
    {"GetStatus", Bind<&tagMachineLinkExports::GetStatus>},
    {"SetStatus", Bind<&tagMachineLinkExports::SetStatus>},
    {"UploadList", Bind<&tagMachineLinkExports::UploadList>},
    {"DownloadFile", Bind<&tagMachineLinkExports::DownloadFile>},
    {"UploadFile", Bind<&tagMachineLinkExports::UploadFile>},
    {"EraseFile", Bind<&tagMachineLinkExports::EraseFile>},
    {"RenameFile", Bind<&tagMachineLinkExports::RenameFile>},
    {"SelectFile", Bind<&tagMachineLinkExports::SelectFile>},
    {"CreateFolder", Bind<&tagMachineLinkExports::CreateFolder>},
    {"RenameFolder", Bind<&tagMachineLinkExports::RenameFolder>},
    {"DeleteFolder", Bind<&tagMachineLinkExports::DeleteFolder>},
    {"DownloadData", Bind<&tagMachineLinkExports::DownloadData>},
    {"UploadData", Bind<&tagMachineLinkExports::UploadData>},
    {"GetRemoteStatus", Bind<&tagMachineLinkExports::GetRemoteStatus>},
    {"GetSewingStatus", Bind<&tagMachineLinkExports::GetSewingStatus>},
    {"GetSewStartPosition", Bind<&tagMachineLinkExports::GetSewStartPosition>},
    {"GlobalHeapFree", Bind<&tagMachineLinkExports::GlobalHeapFree>},
};

struct tagBinding {
    std::mutex lock;
    std::optional<std::filesystem::path> folder;
    std::unique_ptr<platform::DynamicLibrary> library; // kept for the life of the process
    tagMachineLinkExports exports;
    std::atomic<bool> bound{false};
};

tagBinding& Binding()
{
    static tagBinding binding;
    return binding;
}

} // namespace

bool LoadUsbLibrary()
{
    tagBinding& binding = Binding();
    if (binding.bound.load(std::memory_order_acquire))
        return true;
    std::lock_guard lock(binding.lock);
    // Another thread may have finished binding while this one waited for the lock. The lock
    // already orders the memory, so a relaxed read is enough.
    if (binding.bound.load(std::memory_order_relaxed))
        return true;
    const std::filesystem::path folder = binding.folder.value_or(platform::processPaths().program);
    auto library = platform::DynamicLibrary::open(folder / CORDHATCH_LIBRARY);
    if (!library)
        return false;
    // Filled locally so that a missing symbol leaves the shared binding untouched and a later call
    // can try again.
    tagMachineLinkExports exports;
    for (const auto& entry : EXPORT_NAMES) {
        void* symbol = library->symbol(entry.name);
        if (!symbol)
            return false;
        entry.bind(exports, symbol);
    }
    binding.library = std::move(library);
    binding.exports = exports;
    // Set last, with release order: a thread that reads true with acquire also sees the complete
    // table. Set any earlier, it could expose pointers not yet written.
    binding.bound.store(true, std::memory_order_release);
    return true;
}

const tagMachineLinkExports* GetUsbLibrary()
{
    tagBinding& binding = Binding();
    // The table is not written again once bound, so callers may keep this pointer and use it
    // without the lock.
    return binding.bound.load(std::memory_order_acquire) ? &binding.exports : nullptr;
}

void SetUsbLibraryFolder(const std::filesystem::path& folder)
{
    tagBinding& binding = Binding();
    std::lock_guard lock(binding.lock);
    binding.folder = folder;
}
