// Enter in the monogram text control: the typed text as a lettering node for the design.

#include "monogram/EmbLetter.h"

#include "model/hoop/HoopGeometry.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/InsertLettering.h"
#include "monogram/LetterFonts.h"
#include "monogram/LetterHost.h"
#include "monogram/LetteringForDesign.h"
#include "resources/StringIds.h"

namespace {

constexpr LPARAM FROM_TEXT_CONTROL = 1;

// Script and Normal Sew join their letters; a space needs no gap of its own.
bool JoinsNeighbours(const CEmbCompChar& c)
{
    return c.m_fontIndex == LETTER_FONT_SCRIPT || c.m_fontIndex == LETTER_FONT_NORMAL_SEW || c.m_spaceFlag != 0;
}

} // namespace

void CEmbLetter::InsertIntoDesign()
{
    if (GetCount() == 0)
        return;
    std::unique_ptr<CEmbCompData> node = CopyForDesign(*m_design);
    if (!node)
        return;
    SetDesignGaps(node->m_chars, JoinsNeighbours);
    node->m_directionX = 1;
    node->m_directionY = 0;
    if (m_vertical && m_host.IsJapaneseInterface()) {
        node->m_layoutId = LETTER_LAYOUT_VERTICAL_JAPANESE;
    } else if (m_vertical) {
        node->m_directionX = 0;
        node->m_directionY = -1;
    }
    // A node that did not lay out would still hold the preview's blocks or the old direction.
    if (!ExpandForDesign(*node))
        return;
    if (m_vertical)
        node->SetPosExact(node->GetX(), 0);
    else
        node->SetPosExact(0, node->GetY());
    node->UpdateExtents();

    const tagHoopGeometry* hoop = m_host.GetActiveHoop();
    if (!hoop)
        return;
    m_hoopWidth = hoop->width;
    m_hoopHeight = hoop->height;
    const RECT extents = node->GetExtents();
    if (std::int64_t(extents.left) + extents.right > m_hoopWidth
        || std::int64_t(extents.top) + extents.bottom > m_hoopHeight) {
        ShowMessage(IDS_LARGER_THAN_HOOP);
        return;
    }
    BringWithin(*node, m_hoopWidth, m_hoopHeight);
    PostInsertLettering(m_host.GetMainWindow(), std::move(node), FROM_TEXT_CONTROL);
}
