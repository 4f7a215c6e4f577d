/*
 * Runs a modal colour dialog per command and turns its outcome into a changed document or a
 * returned colour. The colour change acts on the node while its dialog is open, so Cancel has to
 * put colours back rather than just close. After OK the undo step, the modified flag and the view
 * hint are set before the views are told.
 */
#include "colors/ColorCommands.h"

#include "colors/ColorChangeDialog.h"
#include "colors/ColoringDialog.h"
#include "colors/CustomColorDialog.h"
#include "document/HemlarkDoc.h"
#include "model/undo/Record.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"

bool RunColorChangeCommand(CHemlarkDoc& document, HWND owner, std::function<void()> invalidateView,
    std::function<bool()> makeFolder)
{
    const int selected = document.GetNodeList().GetSelectedCount();
    if (selected > 1) {
        ShowStringMessage(owner, IDS_MULTIPLE_COLOR_CHANGE, IDS_CONFIRM, platform::MessageIcon::Information);
        return false;
    }
    if (selected != 1)
        return false;
    CEmbNode* node = nullptr;
    for (const auto& candidate : document.GetNodeList().GetNodes()) {
        if (candidate->IsSelected())
            node = candidate.get();
    }
    CColorChangeDialog dialog;
    dialog.SetNode(node);
    dialog.SetActiveView(std::move(invalidateView));
    dialog.SetFolderMaker(std::move(makeFolder));
    const bool accepted = dialog.run() == QDialog::Accepted;
    if (accepted) {
        document.GetRecords().Add(RECORD_COLOR);
        document.setModified(true);
        document.SetUpdateHint(UPDATE_HINT_REBUILD);
    } else {
        dialog.ApplyColors(node->AsData());
    }
    // Both paths end here: OK has set the hint for the rebuild and Cancel has already restored the
    // node, so the views redraw its final colours.
    document.updateAllViews(nullptr, 0);
    return accepted;
}

void RunCustomColorCommand(HWND owner, std::function<bool()> makeFolder)
{
    CCustomColorDialog dialog(owner);
    dialog.SetFolderMaker(std::move(makeFolder));
    dialog.run();
}

std::optional<COLORREF> ChooseBackgroundColor(COLORREF current)
{
    CColoringDialog dialog(current);
    if (dialog.run() != QDialog::Accepted || dialog.GetColor() == current)
        return std::nullopt;
    return dialog.GetColor();
}
