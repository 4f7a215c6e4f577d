/*
 * Moves checked files between the PC list and the right-hand list, which stands for a flash drive
 * or the machine. Each transfer first walks the source list, which filters names and settles
 * clashes with the destination, and then hands the accepted names to a file copy or to a modal
 * transfer dialog. Names left out are gathered during the walk and reported in groups afterwards.
 * The destination list is refreshed last: folders on disk are read again, while the machine's list
 * is patched row by row from the names the dialog holds.
 */
#include "manage/ManageTransfers.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "desktop/WaitCursor.h"
#include "lists/MacUsbListCtrl.h"
#include "lists/PcListCtrl.h"
#include "manage/TransferChecks.h"
#include "model/machine/MachineLink.h"
#include "model/workers/CommunicationThread.h"
#include "resource/FerrydeskStrings.h"
#include "system/FileCopy.h"
#include "system/FileError.h"
#include "system/FileReplace.h"
#include "system/Utf16.h"
#include "transfer/CommError.h"
#include "transfer/TransferDialog.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr UINT IDS_SEND_DESIGNS = 13001;
constexpr UINT IDS_RECEIVE_DESIGNS = 13002;
constexpr UINT IDS_CAPTION_SAVE_AS = 13031;
constexpr UINT IDS_ALREADY_EXISTS = 13511;
constexpr UINT IDS_EXCEEDING_MAXIMUM = 13525;
constexpr UINT IDS_FILE_ERROR = 13526;
constexpr UINT IDS_TOO_MANY_LAYERS = 13527;
constexpr UINT IDS_TOO_MANY_STITCHES = 13528;
constexpr UINT IDS_FILES_NOT_FOUND = 13700;

// The copy failures reported together, in the order of their boxes.
constexpr platform::CopyError DRIVE_COPY_KINDS[] = {platform::CopyError::AccessDenied,
    platform::CopyError::SourceMissing, platform::CopyError::InUse, platform::CopyError::WriteProtected,
    platform::CopyError::FolderMissing};
// When files come from a drive, WriteProtected and FolderMissing are therefore not grouped but
// shown one by one.
constexpr std::size_t PC_COPY_KIND_COUNT = 3; // the first three

// List paths are UTF-16 while the file system calls take UTF-8, so a path passes through here
// before it reaches the disk.
std::filesystem::path HostPath(const std::u16string& path) { return std::filesystem::path(platform::utf16ToUtf8(path)); }

void ShowText(HWND owner, std::u16string text, UINT caption, bool topmost = false)
{
    platform::MessageBoxRequest request;
    request.owner = owner;
    request.text = std::move(text);
    request.caption = platform::loadString(caption);
    request.icon = platform::MessageIcon::Warning;
    request.topmost = topmost;
    platform::showMessageBox(request);
}

// The text, then "\n" + name for each name.
void ShowNameList(HWND owner, UINT text, const std::vector<std::u16string>& names, UINT caption)
{
    if (names.empty())
        return;
    std::u16string shown = platform::loadString(text);
    for (const std::u16string& name : names)
        shown.append(u"\n").append(name);
    ShowText(owner, std::move(shown), caption);
}

// The not-found report: the text + "\n", then name + "\n" for each, above every window.
void ShowNotFound(HWND owner, const std::vector<std::u16string>& names, UINT caption)
{
    if (names.empty())
        return;
    std::u16string shown = platform::loadString(IDS_FILES_NOT_FOUND) + u"\n";
    for (const std::u16string& name : names)
        shown.append(name).append(u"\n");
    ShowText(owner, std::move(shown), caption, true);
}

// The names each send check left out, by SendCheck less Passed.
using tagSendFailures = std::array<std::vector<std::u16string>, 5>;

// The send reports, in the order of the checks.
void ShowSendReports(HWND owner, const tagSendFailures& failed)
{
    static constexpr struct {
        SendCheck check;
        UINT text;
        UINT caption;
    } REPORTS[] = {
        {SendCheck::NameTooLong, IDS_NAME_TOO_LONG, IDS_SEND_DESIGNS},
        {SendCheck::NotFound, IDS_FILES_NOT_FOUND, IDS_SEND_DESIGNS},
        {SendCheck::FileError, IDS_FILE_ERROR, IDS_CAPTION_CONFIRM},
        {SendCheck::TooManyLayers, IDS_TOO_MANY_LAYERS, IDS_CAPTION_CONFIRM},
        {SendCheck::TooManyWords, IDS_TOO_MANY_STITCHES, IDS_CAPTION_CONFIRM},
    };
    for (const auto& report : REPORTS) {
        // Passed is 0 and has no slot, so each check sits one lower: NameTooLong (1) is in slot 0,
        // TooManyWords (5) in slot 4. Passed must never be used as an index here.
        const std::vector<std::u16string>& names = failed[std::size_t(report.check) - 1];
        if (report.check == SendCheck::NotFound)
            ShowNotFound(owner, names, report.caption);
        else
            ShowNameList(owner, report.text, names, report.caption);
    }
}

// Returns the first row whose text matches without regard to ASCII case, so "ROSE.EMB" clashes
// with "rose.emb", or -1 when there is none.
int FindName(const CFolderListCtrl& list, const std::u16string& name)
{
    for (int row = 0; row < list.model().rowCount(); ++row) {
        if (platform::equalsIgnoringAsciiCase(list.model().text(row), name))
            return row;
    }
    return -1;
}

bool IsReadOnlyFile(const std::u16string& path)
{
    // True only when no write bit is set for owner, group or others: mode 0444 counts as
    // read-only, 0644 does not. A path that does not exist gives false, so a new file can be
    // written.
    struct stat st {};
    return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

} // namespace

CManageTransfers::CManageTransfers(CPcListCtrl& pcList, CMacUsbListCtrl& rightList, platform::Window* owner)
    : m_pcList(pcList)
    , m_rightList(rightList)
    , m_owner(owner)
{
}

HWND CManageTransfers::OwnerHandle() const { return m_owner ? m_owner->handle() : 0; }

// Sorts the checked files into accepted, left out by the check, and skipped by the user. Accepted
// and left-out files keep their check mark; only skipped ones lose it. The rows stored in the
// result refer to the destination as it stands now, so the caller must not reorder that list
// before using them.
CManageTransfers::tagWalk CManageTransfers::Walk(CFolderListCtrl& source, const CFolderListCtrl& destination,
    const std::function<bool(const std::u16string& name)>& check)
{
    tagWalk walk;
    bool cancelled = false;
    // The rows are taken first: skipping unchecks files as the walk goes.
    for (const int row : source.GetCheckedItems()) {
        const std::u16string name = source.model().text(row);
        // The check runs before the clash test, so nobody is asked about replacing a file that
        // could not be sent anyway.
        if (check && !check(name))
            continue;
        const int match = FindName(destination, name);
        if (match < 0) {
            walk.accepted.push_back({name, -1});
            continue;
        }
        // Once the user has cancelled, this default stands in for the answer: later clashes are
        // skipped without another box. Names with no clash are still accepted, so cancelling stops
        // the replacing and not the whole transfer.
        int answer = platform::ANSWER_CANCEL;
        if (!cancelled) {
            platform::MessageBoxRequest request;
            request.owner = OwnerHandle();
            request.stringId = IDS_ALREADY_EXISTS;
            request.text = name + platform::loadString(IDS_ALREADY_EXISTS);
            request.caption = platform::loadString(IDS_CAPTION_SAVE_AS);
            request.icon = platform::MessageIcon::Warning;
            request.buttons = platform::MessageButtons::YesNoCancel;
            answer = platform::showMessageBox(request);
        }
        if (answer == platform::ANSWER_YES) {
            walk.accepted.push_back({name, match});
            continue;
        }
        if (answer != platform::ANSWER_NO)
            cancelled = true;
        source.UncheckItem(row);
        if (m_countChanged)
            m_countChanged();
        // Files that were accepted or left out are still checked, so the count reaches 0 only when
        // each checked file was skipped. With three checked, one left out and two skipped, the
        // count stops at 1 and the walk ends normally with nothing accepted, which lets the caller
        // report the one left out.
        if (source.GetCheckedCount() == 0) {
            walk.accepted.clear();
            walk.ended = true;
            return walk;
        }
    }
    return walk;
}

void CManageTransfers::CopyNames(const std::vector<tagAccepted>& accepted, const std::u16string& from,
    const std::u16string& to, bool driveKinds, UINT caption)
{
    // The count limits both the search and the final boxes, so kinds past it count as unknown even
    // though the table lists them.
    const std::size_t kindCount = driveKinds ? std::size(DRIVE_COPY_KINDS) : PC_COPY_KIND_COUNT;
    std::array<std::u16string, std::size(DRIVE_COPY_KINDS)> texts;
    for (const tagAccepted& item : accepted) {
        const platform::CopyResult result
            = platform::copyFileReplacing(HostPath(JoinPcPath(from, item.name)), HostPath(JoinPcPath(to, item.name)));
        if (result.kind == platform::CopyError::None)
            continue;
        std::size_t kind = 0;
        while (kind < kindCount && DRIVE_COPY_KINDS[kind] != result.kind)
            ++kind;
        // A kind outside the group is shown during the loop, before the remaining files are
        // copied, so these boxes come ahead of the grouped ones. A failure does not stop the
        // copying.
        if (kind == kindCount) {
            ShowText(OwnerHandle(), platform::errorText(result.error), caption);
            continue;
        }
        std::u16string& text = texts[kind];
        // The first failure of a kind supplies the error text and later ones add only their names.
        // Two files in use give the text, a line with the first name and a line with the second.
        text += text.empty() ? platform::errorText(result.error) + u"\n" + item.name : u"\n" + item.name;
    }
    for (std::size_t kind = 0; kind < kindCount; ++kind) {
        if (!texts[kind].empty())
            ShowText(OwnerHandle(), texts[kind], driveKinds ? IDS_CAPTION_ERROR : caption);
    }
}

// Checks, copies and then lists the drive folder again, so the rows shown come from the disk and
// not from what was meant to be copied. Failed copies have been reported by then and still return
// 1.
int CManageTransfers::SendToDrive()
{
    if (m_pcList.GetCheckedCount() < 1)
        return 1;
    const platform::WaitCursor wait;
    const int listMode = m_pcList.GetListMode();
    const std::u16string from = m_pcList.GetFolderInfo().path;
    tagSendFailures failed;
    const tagWalk walk = Walk(m_pcList, m_rightList, [&](const std::u16string& name) {
        const SendCheck check = CheckFileToSend(JoinPcPath(from, name), name, listMode);
        if (check == SendCheck::Passed)
            return true;
        failed[std::size_t(check) - 1].push_back(name);
        return false;
    });
    // Ending here skips no report: a file left out by the check would have stayed checked, and the
    // walk would not have ended.
    if (walk.ended)
        return 1;
    const HWND owner = OwnerHandle();
    ShowSendReports(owner, failed);
    const tagFolderInfo drive = m_rightList.GetFolderInfo();
    CopyNames(walk.accepted, from, drive.path, true, IDS_SEND_DESIGNS);
    m_rightList.ListDiskFolder(drive.path, drive.level, true);
    return 1;
}

int CManageTransfers::ReceiveFromDrive()
{
    if (m_rightList.GetCheckedCount() < 1)
        return 1;
    const platform::WaitCursor wait;
    // The empty function means no file is left out on the way in; only name clashes can stop one.
    const tagWalk walk = Walk(m_rightList, m_pcList, {});
    if (walk.ended)
        return 1;
    const std::u16string to = m_pcList.GetFolderInfo().path;
    CopyNames(walk.accepted, m_rightList.GetFolderInfo().path, to, false, IDS_RECEIVE_DESIGNS);
    m_pcList.FillFromFolder(to, 0, 0, FOLDER_FILTER_ALL, true);
    return 1;
}

// Sends through a modal dialog and returns 0 when the built-in memory would overflow or the
// transfer fails, so that the checks stay for another try. Leaving files out or cancelling returns
// 1.
int CManageTransfers::SendToMachine()
{
    const int checked = m_pcList.GetCheckedCount();
    if (checked < 1)
        return 1;
    const int listMode = m_pcList.GetListMode();
    const WORD storage = m_rightList.GetStorage();
    // Tested before anything is asked or opened. With 25 patterns listed, 5 checked files make 30
    // and go on, while 6 make 31 and are refused. Files that would replace a listed pattern count
    // as well, since clashes are only looked up in the walk.
    if (listMode == LIST_MODE_STITCH_PATTERNS && storage == STORAGE_BUILT_IN
        && m_rightList.model().rowCount() + checked > BUILT_IN_STX_LIMIT) {
        platform::showStringMessage(
            OwnerHandle(), IDS_EXCEEDING_MAXIMUM, IDS_CAPTION_CONFIRM, platform::MessageIcon::Information);
        return 0;
    }
    const std::u16string folder = m_rightList.GetFolderInfo().path;
    CTransferDialog dialog(m_device, storage, folder.c_str(), COMM_OP_SEND_FILES, m_owner);
    if (m_exports)
        dialog.SetExports(m_exports);
    const std::u16string from = m_pcList.GetFolderInfo().path;
    tagSendFailures failed;
    const auto leaveOut = [&failed](SendCheck check, const std::u16string& name) {
        failed[std::size_t(check) - 1].push_back(name);
        return false;
    };
    // A file that passed its checks but cannot be read whole is not found either.
    tagWalk walk = Walk(m_pcList, m_rightList, [&](const std::u16string& name) {
        const std::u16string path = JoinPcPath(from, name);
        const SendCheck check = CheckFileToSend(path, name, listMode);
        return check == SendCheck::Passed ? true : leaveOut(check, name);
    });
    if (walk.ended)
        return 1;
    std::vector<tagAccepted> added;
    // Files are added only after the walk, so one the user skipped never reaches the dialog. Only
    // those the dialog took go into the added list, which later steers the update of the rows.
    for (const tagAccepted& item : walk.accepted) {
        if (dialog.AddFile(JoinPcPath(from, item.name).c_str()))
            added.push_back(item);
        else
            leaveOut(SendCheck::NotFound, item.name);
    }
    const HWND owner = OwnerHandle();
    ShowSendReports(owner, failed);
    if (added.empty())
        return 1;
    // The result is read only when the dialog did not close with OK; otherwise the status stays
    // COMM_OK.
    int status = COMM_OK;
    if (dialog.DoModal() != platform::DIALOG_OK)
        status = dialog.GetResult();
    // A cancelled transfer and a failed save go on to the list update, because some files may
    // already have been sent. Other errors return here and leave the rows as they were.
    if (status != COMM_OK && status != COMM_CANCELLED && status != MACHINE_SAVE_FAILED) {
        ShowCommError(owner, status);
        return 0;
    }
    // The list follows the names the transfer holds, also after a partial failure, so that the
    // files written are listed (and the next send asks before replacing them).
    std::vector<std::u16string> sent;
    for (int i = 0; i < dialog.GetItemCount(); ++i)
        sent.push_back(dialog.GetItemName(i));
    const auto wasSent = [&sent](const std::u16string& name) {
        return std::find(sent.begin(), sent.end(), name) != sent.end();
    };
    // The stored destination rows stay valid throughout this loop because new rows are only
    // appended at the end. Sorting or inserting in between would set images on the wrong rows.
    for (const tagAccepted& item : added) {
        if (!wasSent(item.name))
            continue;
        const int image = CMacUsbListCtrl::GetFileImage(item.name, true);
        if (item.destinationRow < 0) {
            m_rightList.insertItem(m_rightList.model().rowCount(), item.name, image);
            continue;
        }
        // An odd image index marks a checked row. A replaced row at image 7 gets the new image
        // plus 1 and stays checked; one at image 6 gets the new image as it is.
        const bool checkedItem = m_rightList.model().image(item.destinationRow) % 2 == 1;
        m_rightList.setItemImage(item.destinationRow, image + (checkedItem ? 1 : 0));
    }
    // Must follow the loop, since it may move the rows that the loop addresses by number.
    m_rightList.SortItems();
    // Reported only now, so that the box appears over a list that already shows what was sent.
    if (status == MACHINE_SAVE_FAILED) {
        ShowCommError(owner, status);
        return 0;
    }
    return 1;
}

// Fetches the accepted names into memory through the dialog and writes them to the PC folder
// afterwards. The machine's own list is not changed.
int CManageTransfers::ReceiveFromMachine()
{
    if (m_rightList.GetCheckedCount() < 1)
        return 1;
    const std::u16string folder = m_rightList.GetFolderInfo().path;
    CTransferDialog dialog(m_device, m_rightList.GetStorage(), folder.c_str(), COMM_OP_RECEIVE_FILES, m_owner);
    if (m_exports)
        dialog.SetExports(m_exports);
    const tagWalk walk = Walk(m_rightList, m_pcList, {});
    if (walk.ended)
        return 1;
    for (const tagAccepted& item : walk.accepted)
        dialog.AddName(item.name.c_str());
    const HWND owner = OwnerHandle();
    const std::u16string to = m_pcList.GetFolderInfo().path;
    // With nothing accepted the dialog is not run, and the steps below just refresh the PC list.
    // After a cancel the code also goes on, so files that arrived before it are still saved.
    if (!walk.accepted.empty() && dialog.DoModal() != platform::DIALOG_OK) {
        const int status = dialog.GetResult();
        if (status != COMM_OK && status != COMM_CANCELLED) {
            ShowCommError(owner, status);
            return 0;
        }
    }
    // Each file replaces its PC copy whole or not at all; a name that is not one plain
    // component is never turned into a path.
    std::vector<std::u16string> notWritten;
    for (int i = 0; i < dialog.GetItemCount(); ++i) {
        const std::vector<BYTE> data = dialog.GetItemData(i);
        // An item without bytes is passed over: no empty file is written and its name is not
        // reported.
        if (data.empty())
            continue;
        const std::u16string name = dialog.GetItemName(i);
        const std::u16string path = JoinPcPath(to, name);
        // The order matters: a name that fails the first test ends the chain, so it is neither
        // looked up on disk nor written. A read-only file is kept and its name joins the report.
        if (!IsPlainFileName(name) || IsReadOnlyFile(path)
            || platform::replaceFile(HostPath(path), data) != platform::FileError::None)
            notWritten.push_back(name);
    }
    ShowNotFound(owner, notWritten, IDS_RECEIVE_DESIGNS);
    m_pcList.FillFromFolder(to, 0, 0, FOLDER_FILTER_ALL, true);
    return 1;
}
