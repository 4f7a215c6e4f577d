// CEmbFile::CreateNode: the nodes of a file's edit entries.

#include "model/files/EmbFile.h"

#include "model/files/LetteringRecord.h"
#include "model/files/StitchImage.h"
#include "model/files/SvdHeader.h"
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbData.h"

#include <memory>
#include <new>

namespace {

// The placement of an entry, in the order the entries were made in: position, scale, mirrors,
// angle.
void ApplyPlacement(CEmbNode& node, const CEmbEditData& entry)
{
    node.SetPos(entry.m_x, entry.m_y);
    if (entry.m_scale != 100)
        node.SetScale(entry.m_scale);
    if (entry.m_flipV)
        node.FlipV();
    if (entry.m_flipH)
        node.FlipH();
    if (entry.m_angle != 0)
        node.SetAngle(entry.m_angle);
    node.UpdateExtents();
}

std::unique_ptr<CEmbNode> CreateStitchNode(const CEmbEditData& entry, StitchImageStyle style,
    const tagReaderProfile& profile)
{
    auto node = std::make_unique<CEmbData>();
    if (!ReadStitchImage(entry.m_raw, style, profile, *node))
        return nullptr;
    ApplyPlacement(*node, entry);
    return node;
}

// The stitches of a lettering record are made again by the lettering engine; a record whose
// values the engine cannot lay out gives no node.
std::unique_ptr<CEmbNode> CreateLetteringNode(const CEmbEditData& entry, const tagReaderProfile& profile)
{
    tagLetteringRecord record;
    std::vector<tagLetteringRecordChar> chars;
    auto node = std::make_unique<CEmbCompData>();
    if (!ReadLetteringRecord(entry.m_raw, record, chars) || !node->SetParams(&record))
        return nullptr;
    // The preview keeps the number the file holds where the editor renumbers it.
    node->m_customThread.number = profile.ReadThread(record.customThread).number;
    node->m_chars.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        node->m_chars[i].m_extraGap = chars[i].extraGap;
        node->m_chars[i].m_sizeFactor = chars[i].sizeFactor;
        node->m_chars[i].SetGlyphData(chars[i].glyph);
    }
    node->m_xScale = node->m_yScale = entry.m_scale / 100.0;
    if (!node->Expand())
        return nullptr;
    node->RemoveSeparators();
    node->Recenter();
    ApplyPlacement(*node, entry);
    return node;
}

} // namespace

std::unique_ptr<CEmbNode> CEmbFile::CreateNode(int index) const
{
    const std::span<const CEmbEditData> entries = EditData();
    if (index < 0 || std::size_t(index) >= entries.size())
        return nullptr;
    const CEmbEditData& entry = entries[std::size_t(index)];
    // A scale below 1 gives a node no size (and divides by zero when it joins a group).
    if ((entry.m_kind != EDIT_KIND_STITCH && entry.m_kind != EDIT_KIND_LETTER) || entry.m_scale < 1)
        return nullptr;
    try {
        switch (m_type) {
        case EMB_FILE_SVD:
            // Only files of this hoop hold embedded designs; both kinds are stitch images.
            if (m_hoopCode != SVD_HOOP_EMBEDDED_DESIGNS)
                return nullptr;
            return CreateStitchNode(entry, StitchImageStyle::Svd, *m_profile);
        case EMB_FILE_SVD_PLUS:
        case EMB_FILE_SVP:
            if (entry.m_kind == EDIT_KIND_LETTER)
                return CreateLetteringNode(entry, *m_profile);
            return CreateStitchNode(entry, m_type == EMB_FILE_SVP ? StitchImageStyle::Compact : StitchImageStyle::Svd,
                *m_profile);
        default:
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
