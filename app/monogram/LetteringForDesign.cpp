/*
 * Prepares lettering for a tool's preview or for the design. The design path runs CopyForDesign,
 * SetDesignGaps, ExpandForDesign and then BringWithin, so the gaps are settled before the stitches
 * are made and the finished node is moved last. The functions keep no state between calls.
 */
#include "monogram/LetteringForDesign.h"

#include "model/lettering/EmbCompData.h"
#include "model/lettering/GlyphRecord.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsBlank(const CEmbCompChar& c)
{
    tagGlyphHeader header;
    return ReadGlyphHeader(c.GlyphData(), header) && header.IsBlank();
}

} // namespace

bool HasOnlyBlanks(const CEmbCompData& lettering)
{
    // The empty test is needed because all_of is true for no characters.
    return !lettering.m_chars.empty() && std::all_of(lettering.m_chars.begin(), lettering.m_chars.end(), IsBlank);
}

bool ExpandPreview(CEmbCompData& lettering)
{
    if (HasOnlyBlanks(lettering)) {
        lettering.Clear();
        return true;
    }
    if (!lettering.Expand())
        return false;
    lettering.SeparatorsToColorChanges();
    return true;
}

std::unique_ptr<CEmbCompData> CopyForDesign(const CEmbCompData& lettering)
{
    auto copy = std::make_unique<CEmbCompData>();
    // Only the characters and parameters matter: the stitches are made again. (The stitch copy
    // reports false for the empty stitches of a text of spaces.)
    copy->Copy(lettering);
    if (copy->m_chars.size() != lettering.m_chars.size())
        return nullptr;
    std::vector<CEmbCompChar>& chars = copy->m_chars;
    const auto isSpace = [](const CEmbCompChar& c) { return c.m_spaceFlag != 0; };
    // Space, A, space, B, space becomes A, space, B. If only spaces come in, the first erase
    // empties the vector and the second has nothing to do.
    chars.erase(chars.begin(), std::find_if_not(chars.begin(), chars.end(), isSpace));
    chars.erase(std::find_if_not(chars.rbegin(), chars.rend(), isSpace).base(), chars.end());
    if (chars.empty())
        return nullptr;
    return copy;
}

bool ExpandForDesign(CEmbCompData& lettering)
{
    if (!lettering.Expand())
        return false;
    lettering.RemoveSeparators();
    lettering.Recenter();
    return true;
}

void SetDesignGaps(std::vector<CEmbCompChar>& chars, bool (*joinsNeighbours)(const CEmbCompChar&))
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const bool last = i + 1 == chars.size();
        // The test for the last character comes first, so chars[i + 1] is not read past the end.
        if (last || joinsNeighbours(chars[i]) || joinsNeighbours(chars[i + 1]))
            chars[i].m_extraGap = 0;
    }
}

void BringWithin(CEmbNode& node, int width, int height)
{
    const RECT placed = node.GetRect();
    if (placed.top > height / 2 || placed.bottom < -height / 2)
        node.Offset(0, -int((std::int64_t(placed.top) + placed.bottom) / 2));
    // With width 2300, a node from 200 to 1400 passes 1150 and moves by -800, to -600..600.
    if (placed.right > width / 2 || placed.left < -width / 2)
        node.Offset(-int((std::int64_t(placed.left) + placed.right) / 2), 0);
}
