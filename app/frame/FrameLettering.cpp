// Lettering from the monogram tools inserted into the document, within the document's limits.

#include "frame/MainFrame.h"

#include "AppMessages.h"
#include "system/MessageWindow.h"
#include "document/HemlarkDoc.h"
#include "frame/AddLimits.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/InsertLettering.h"
#include "model/undo/Record.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"

#include <memory>

namespace {

// Takes the finished lettering out of the message, asks the document's limits, and either adds the
// node and refreshes the boxes, views, undo records and status, or refuses it with a message. In
// both cases the monogram text window is told how it went through WM_CLEAR_LETTERS.
constexpr WPARAM LETTERS_INSERTED = 0;
constexpr WPARAM LETTERS_REFUSED = 1;

} // namespace

LRESULT CMainFrame::OnInsertLettering(const platform::Message& message)
{
    auto* held = message.payload.get<tagInsertLettering>();
    if (!held || !held->node)
        return 0;
    // Moved out of the message, so the node belongs to this function until AddNode takes it.
    std::unique_ptr<CEmbCompData> node = std::move(held->node);
    const UINT refusal = AddLimitMessage(m_document, 1, node->GetStitchCount(), node->GetLayerCount());
    if (refusal != 0) {
        ShowStringMessage(handle(), refusal, IDS_CONFIRM, platform::MessageIcon::Information);
        node.reset();
        // The lParam of the request is handed back as it came.
        platform::postMessage(m_monogramText, platform::Message(WM_CLEAR_LETTERS, LETTERS_REFUSED, message.lParam));
        return 0;
    }
    m_document.AddNode(std::move(node));
    m_document.setModified(true);
    UpdateEditBoxes();
    m_document.SetUpdateHint(UPDATE_HINT_REBUILD);
    m_document.updateAllViews(nullptr, UPDATE_HINT_REBUILD);
    m_document.GetRecords().Add(RECORD_ADD);
    UpdateStatusInfo();
    platform::postMessage(m_monogramText, platform::Message(WM_CLEAR_LETTERS, LETTERS_INSERTED, message.lParam));
    return 0;
}
