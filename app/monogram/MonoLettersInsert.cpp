// OK in the monogram dialog: the monogram as a lettering node for the design.

#include "monogram/MonoLettersDialog.h"

#include "model/hoop/HoopGeometry.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/InsertLettering.h"
#include "monogram/LetterHost.h"
#include "monogram/LetteringForDesign.h"
#include "resources/StringIds.h"

namespace {

constexpr LPARAM FROM_MONOGRAM_DIALOG = 0;

bool IsSpace(const CEmbCompChar& c) { return c.m_spaceFlag != 0; }

} // namespace

bool CMonoLettersDialog::InsertIntoDesign()
{
    if (m_design->m_chars.empty())
        return true;
    std::unique_ptr<CEmbCompData> node = CopyForDesign(*m_design);
    if (!node)
        return true;
    SetDesignGaps(node->m_chars, IsSpace);
    node->m_directionX = 1;
    node->m_directionY = 0;
    // A node that did not lay out would still hold the preview's blocks: nothing is inserted,
    // and the monogram stays for the user.
    if (!ExpandForDesign(*node))
        return false;
    node->SetPosExact(0, 0);
    node->UpdateExtents();

    const tagHoopGeometry* hoop = m_host.GetActiveHoop();
    if (!hoop)
        return true;
    const RECT e = node->GetExtents();
    const bool beyondEdges = e.left > hoop->left || e.top > hoop->top || e.right > hoop->right || e.bottom > hoop->bottom;
    const bool beyondLimit = std::int64_t(e.left) + e.right > m_hoopWidth || std::int64_t(e.top) + e.bottom > m_hoopHeight;
    if (beyondEdges || beyondLimit) {
        ShowMessage(IDS_LARGER_THAN_HOOP);
        return false;
    }
    BringWithin(*node, m_hoopWidth, m_hoopHeight);
    PostInsertLettering(m_host.GetMainWindow(), std::move(node), FROM_MONOGRAM_DIALOG);
    DeleteAll();
    return true;
}
