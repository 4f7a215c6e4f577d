/*
 * Saves the document, runs Save As and opens another file. Save goes straight to the document's
 * path unless NeedsSaveAs objects, in which case it takes the Save As route through the file
 * dialog; both routes end in SaveTo. SaveToFile flattens the nodes into stitch data, checks the
 * limits, chooses a format and writes. The document's path changes only after a save or an open
 * has succeeded.
 */
#include "document/HemlarkDoc.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "desktop/WaitCursor.h"
#include "document/HemlarkFrame.h"
#include "document/PreviewFileDialog.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"

#include <sys/stat.h>
#include <vector>

namespace {

constexpr char16_t DEFAULT_SAVE_EXTENSION[] = u"svd+";

// "rose.dst" is offered as "rose.svd+"; svd+ and svp names stay.
std::u16string SaveAsName(const std::u16string& title)
{
    const int type = CEmbFile::GetFileType(std::filesystem::path(title));
    const auto dot = title.rfind(u'.');
    // A title without a dot is returned unchanged, and SaveAs hands the dialog the default
    // extension separately. With several dots just the last part is replaced: "rose.v2.dst"
    // becomes "rose.v2.svd+".
    if (type == EMB_FILE_SVD_PLUS || type == EMB_FILE_SVP || dot == std::u16string::npos)
        return title;
    return title.substr(0, dot + 1) + DEFAULT_SAVE_EXTENSION;
}

} // namespace

// Takes the flattened data because the counts compared are those of the converted design, not of
// the node list. A count equal to its limit still passes. Stitches are tested first, so a design
// over both limits brings up one message, not two.
bool CHemlarkDoc::CheckSaveLimits(const CEmbData& flat) const
{
    if (flat.GetStitchCount() > DOC_STITCH_LIMIT) {
        ShowStringMessage(MainWindow(), IDS_TOO_MANY_STITCHES, IDS_CONFIRM, platform::MessageIcon::Information);
        return false;
    }
    if (flat.GetLayerCount() > DOC_LAYER_LIMIT) {
        ShowStringMessage(MainWindow(), IDS_TOO_MANY_LAYERS, IDS_CONFIRM, platform::MessageIcon::Information);
        return false;
    }
    return true;
}

bool CHemlarkDoc::SaveToFile(const std::filesystem::path& path)
{
    // Runs on the document's own nodes before their pointers are gathered, so the conversion and
    // the written file both see the nodes as this step leaves them.
    m_nodes.KeepInsideLimit();
    // Borrowed pointers: m_nodes keeps ownership and must not change until the write is done.
    std::vector<const CEmbNode*> nodes;
    for (const auto& node : m_nodes.GetNodes())
        nodes.push_back(node.get());
    CEmbData flat;
    if (!CEmbConvert().Convert(flat, nodes))
        return false;
    if (!CheckSaveLimits(flat))
        return false;
    int type = CEmbFile::GetFileType(path);
    // Other types are not written. The replacement depends on the picture: svp when there is one,
    // svd+ when there is none. Only the type changes here; the path is used as given.
    if (type != EMB_FILE_SVD && type != EMB_FILE_SVD_PLUS && type != EMB_FILE_SVP)
        type = m_picture.IsEmpty() ? EMB_FILE_SVD_PLUS : EMB_FILE_SVP;
    CEmbFile file(type);
    file.SetHoopCode(m_hoopCode);
    // A picture goes into svp files alone, so saving as svd or svd+ writes the design without it.
    if (type == EMB_FILE_SVP && !m_picture.IsEmpty())
        file.SetPicture(*m_picture.bytes, m_picture.valueA, m_picture.valueB);
    // Written beside the target and renamed over it: a failed write leaves the old file whole.
    return file.WriteDesignFile(path, flat, nodes);
}

// True when the design cannot simply go back to its own path: it has none yet, it came from a DST
// file, the file is gone, or the file is read-only.
bool CHemlarkDoc::NeedsSaveAs() const
{
    if (path().empty() || CEmbFile::GetFileType(path()) == EMB_FILE_DST)
        return true;
    struct stat st {};
    if (::stat(path().c_str(), &st) != 0)
        return true;
    // One write bit of owner, group or others is enough. Mode 0444 leaves 0 and leads to Save As;
    // 0644 leaves 0200 and is saved in place.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void CHemlarkDoc::SaveTo(const std::filesystem::path& target)
{
    const platform::WaitCursor wait;
    if (!onSaveDocument(target))
        return;
    // The outcome comes in two parts: a false return above ends quietly, while a false
    // m_saveResult leads to the warning. The path is set only on success, so a failed Save As
    // leaves the document on its former path.
    if (m_saveResult) {
        setPath(target);
        m_records.ResetCounter();
        return;
    }
    ShowStringMessage(MainWindow(), IDS_SAVE_FAILED, IDS_WARNING, platform::MessageIcon::Warning);
    // Marks the document as changed after the failure, so its contents still count as unsaved.
    setModified(true);
}

void CHemlarkDoc::OnFileSave()
{
    if (!OnEditScreen())
        return;
    if (NeedsSaveAs()) {
        SaveAs();
        return;
    }
    SaveTo(path());
}

void CHemlarkDoc::OnFileSaveAs()
{
    if (OnEditScreen())
        SaveAs();
}

void CHemlarkDoc::SaveAs()
{
    // The filter follows the picture, as the choice of type in SaveToFile does.
    const UINT filter = m_picture.IsEmpty() ? IDS_FILTER_SAVE : IDS_FILTER_SAVE_PICTURE;
    std::u16string chosen;
    if (PreviewFileDialog(FALSE, chosen, DEFAULT_SAVE_EXTENSION, platform::loadString(filter), SaveAsName(title()),
            platform::loadString(IDS_TITLE_SAVE_AS), MainWindow())
        != 1)
        return;
    SaveTo(std::filesystem::path(chosen));
}

void CHemlarkDoc::OnFileOpen()
{
    // The order matters: saveModified is reached only on the edit screen, and a false answer stops
    // the command before a dialog appears.
    if (!OnEditScreen() || !saveModified())
        return;
    std::u16string chosen;
    if (PreviewFileDialog(TRUE, chosen, u"", platform::loadString(IDS_FILTER_OPEN), u"", platform::loadString(IDS_TITLE_OPEN),
            MainWindow())
        != 1)
        return;
    const platform::WaitCursor wait;
    const std::filesystem::path file(chosen);
    if (onOpenDocument(file))
        setPath(file);
    m_records.RemoveAll();
    m_records.Add(RECORD_INITIAL);
}

void CHemlarkDoc::RegisterCommands()
{
    onCommand(platform::ID_FILE_OPEN, [this] { OnFileOpen(); });
    onCommand(platform::ID_FILE_SAVE, [this] { OnFileSave(); });
    onCommand(platform::ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    onUpdate(platform::ID_FILE_OPEN, [this](platform::CommandState& state) { state.enabled = OnEditScreen(); });
    // One rule for both save commands: the edit screen must be showing and the design must hold at
    // least one node.
    const auto saveState = [this](platform::CommandState& state) { state.enabled = OnEditScreen() && m_nodes.GetCount() > 0; };
    onUpdate(platform::ID_FILE_SAVE, saveState);
    onUpdate(platform::ID_FILE_SAVE_AS, saveState);
}
