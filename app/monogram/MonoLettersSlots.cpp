// The monogram's list: letters and frames in and out, the two letterings built from them, the
// caret's colours.

#include "monogram/MonoLettersDialog.h"

#include "model/lettering/EmbCompData.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int EXTRA_GAP = 10;
constexpr int GAP_TWO_LETTERS = -221; // per 100 % of size: lifts the letters into the frame
constexpr int GAP_THREE_LETTERS = -300;

bool IsFrame(WORD code) { return code >= MONOGRAM_FRAME_FIRST && code <= MONOGRAM_FRAME_LAST; }

WORD UpperCase(WORD code) { return code >= u'a' && code <= u'z' ? WORD(code - u'a' + u'A') : code; }

// The index of the first 0, so codes must stand without holes; a list without a 0 counts as full.
int CountSlots(const CMonoLettersDialog::Slots& list)
{
    return int(std::find(list.begin(), list.end(), WORD(0)) - list.begin());
}

} // namespace

int CMonoLettersDialog::SlotCount() const { return CountSlots(m_slots); }

// Frame, A and two empty positions give 4 - 2 - 1 = 1.
int CMonoLettersDialog::LetterCount() const { return SlotCount() - m_placeholders - m_framePresent; }

// The same letter has a different glyph code at each position: 'B' (0x42) stays 0x42 in front,
// becomes 0x0802 in the middle of three and 0x0822 at the end.
WORD CMonoLettersDialog::GlyphCode(const Slots& list, int slot) const
{
    const WORD code = list[std::size_t(slot)];
    if (IsFrame(code))
        return code;
    // Positions are counted after the frame; an empty one shows that position's 'Z'.
    const int position = slot - (IsFrame(list[0]) ? 1 : 0);
    const WORD letter = code == MONOGRAM_EMPTY ? WORD(u'Z') : code;
    // The last position is tested before the middle one, because with two letters position 1 is
    // the last.
    if (position == GetCapacity() - 1 && position > 0)
        return WORD(letter + MONOGRAM_LAST_OFFSET);
    if (position == 1)
        return WORD(letter + MONOGRAM_MIDDLE_OFFSET);
    return letter;
}

// Callers must turn old '[' marks back into 0 first, or they would be counted as letters here. In
// three-letter mode, frame, A, 0, 0, 0 becomes frame, A, '[', '[', 0.
void CMonoLettersDialog::MarkEmptyPositions(Slots& list, bool frame) const
{
    const int positions = GetCapacity() + (frame ? 1 : 0);
    int letters = 0;
    for (int i = frame ? 1 : 0; i < positions; ++i)
        letters += list[std::size_t(i)] != 0 ? 1 : 0;
    if (letters == 0)
        return; // a frame alone, or nothing, has no empty positions
    for (int i = 0; i < positions; ++i) {
        if (list[std::size_t(i)] == 0)
            list[std::size_t(i)] = MONOGRAM_EMPTY;
    }
}

// Looks up the code for each position rather than the plain letter, so a letter can be missing in
// one place and present in another.
std::optional<WORD> CMonoLettersDialog::MissingGlyph(const Slots& list) const
{
    tagGlyphRef ref;
    for (int i = 0; i < CountSlots(list); ++i) {
        const WORD code = GlyphCode(list, i);
        if (!m_glyphs.FindGlyph(code, &ref))
            return code;
    }
    return std::nullopt;
}

// The members are set first because BuildLetters reads the slots and the frame flag from them. The
// caret is not touched, so callers must bring it into line with the new list.
void CMonoLettersDialog::Apply(const Slots& list, bool frame)
{
    m_slots = list;
    m_framePresent = frame ? 1 : 0;
    m_placeholders = int(std::count(m_slots.begin(), m_slots.end(), MONOGRAM_EMPTY));
    BuildLetters(*m_design, MONOGRAM_DESIGN_SIZE, false);
    BuildLetters(*m_preview, MONOGRAM_PREVIEW_SIZE, true);
}

// Works on a copy of the slots and hands it to Apply only after the last check, so each refusal
// leaves the monogram as it was.
int CMonoLettersDialog::InsertLetter(int position, WORD code)
{
    const bool frameCode = IsFrame(code);
    if (!frameCode)
        code = UpperCase(code);
    std::vector<BYTE> glyph;
    // This tests the code as typed; the glyph for its final position is tested by MissingGlyph
    // below.
    if (!m_glyphs.ReadGlyph(code, glyph)) {
        ShowMessage(IDS_CHARACTER_NOT_CONVERTED, code);
        return -1;
    }
    if (!frameCode && LetterCount() >= GetCapacity()) {
        ShowMessage(IDS_TOO_MANY_CHARACTERS, GetCapacity());
        return -1;
    }
    Slots list = m_slots;
    bool frame = HasFrame();
    // The frame always stands in front of the letters, and letters go after it.
    position = frameCode ? 0 : std::clamp(position, frame ? 1 : 0, SlotCount() - m_placeholders);
    if (frameCode) {
        // A new frame pushes the letters up one slot, while an existing frame is just replaced.
        // Nothing is lost at the end: at most three letters fill slots 0..3, so the last slot held
        // 0.
        if (!frame) {
            for (int i = MONOGRAM_SLOTS - 1; i > 0; --i)
                list[std::size_t(i)] = list[std::size_t(i - 1)];
        }
        list[0] = code;
        frame = true;
    } else {
        // Letters stand without holes and the capacity test has passed, so the slot overwritten at
        // last holds no letter. Inserting B at 1 into A, C, '[' gives A, C, C, then A, 0, C, and
        // the first 0 takes the B: A, B, C.
        const int last = GetCapacity() - 1 + (frame ? 1 : 0);
        for (int i = last; i > position; --i)
            list[std::size_t(i)] = list[std::size_t(i - 1)];
        list[std::size_t(position)] = 0;
        std::replace(list.begin(), list.end(), MONOGRAM_EMPTY, WORD(0));
        *std::find(list.begin(), list.end(), WORD(0)) = code;
    }
    // Old marks are cleared for a frame too, since it shifts the positions and MarkEmptyPositions
    // must count only letters.
    std::replace(list.begin(), list.end(), MONOGRAM_EMPTY, WORD(0));
    MarkEmptyPositions(list, frame);
    list[MONOGRAM_SLOTS - 1] = 0; // the list always ends inside the list
    // Every glyph the new monogram shows must exist, or the two letterings would stop half-way.
    if (const std::optional<WORD> missing = MissingGlyph(list)) {
        ShowMessage(IDS_CHARACTER_NOT_CONVERTED, *missing);
        return -1;
    }
    Apply(list, frame);
    m_caret = position + 1;
    return m_caret;
}

// Accepts only the frame or a typed letter; a position on a placeholder or past the end returns
// false. Like InsertLetter, it changes a copy until the checks are done.
bool CMonoLettersDialog::DeleteLetter(int position)
{
    if (position < 0 || position >= SlotCount() - m_placeholders)
        return false;
    Slots list = m_slots;
    bool frame = HasFrame();
    if (position == 0 && frame)
        frame = false;
    list[std::size_t(position)] = 0;
    std::replace(list.begin(), list.end(), MONOGRAM_EMPTY, WORD(0));
    // One pass carries the hole to the end: A, 0, C becomes A, C, 0.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i] == 0) {
            list[i] = list[i + 1];
            list[i + 1] = 0;
        }
    }
    MarkEmptyPositions(list, frame);
    // A letter that moved up needs the glyph of its new position, so even a deletion can be
    // refused.
    if (const std::optional<WORD> missing = MissingGlyph(list)) {
        ShowMessage(IDS_CHARACTER_NOT_CONVERTED, *missing);
        return false;
    }
    Apply(list, frame);
    // Ghosts take the letter colour here too, until the caller's SetCaret gives them their own
    // again.
    for (CLayerInfo& block : m_preview->Layers())
        block.m_paletteIndex = MONOGRAM_PALETTE_LETTER;
    return true;
}

void CMonoLettersDialog::DeleteAll()
{
    Apply(Slots {}, false);
    m_caret = 0;
}

// Reads m_slots and the frame flag, so Apply must have set them. Glyphs are read by position code,
// and each character gets the same size and font index.
bool CMonoLettersDialog::BuildLetters(CEmbCompData& lettering, int sizeFactor, bool withEmpty)
{
    lettering.m_chars.clear();
    lettering.Expand();
    // The letterings are reused, so the two-line layout of an earlier frame must be undone before
    // a monogram without one is built.
    lettering.m_lineMode = 0;
    lettering.m_layoutId = 1;
    for (int i = 0; i < SlotCount(); ++i) {
        // Empty positions are ghosts of the preview; the design sews only what was typed.
        if (!withEmpty && m_slots[std::size_t(i)] == MONOGRAM_EMPTY)
            continue;
        const WORD code = GlyphCode(m_slots, i);
        std::vector<BYTE> glyph;
        if (!m_glyphs.ReadGlyph(code, glyph)) {
            ShowMessage(IDS_CHARACTER_NOT_CONVERTED, code);
            return false;
        }
        CEmbCompChar c;
        if (!c.SetGlyphData(glyph))
            return false;
        c.m_extraGap = EXTRA_GAP;
        c.m_sizeFactor = sizeFactor;
        c.m_fontIndex = m_fontIndex;
        lettering.m_chars.push_back(std::move(c));
    }
    if (HasFrame()) {
        lettering.m_lineMode = LETTERING_LINE_MODE_TWO_LINES;
        lettering.m_layoutId = MONOGRAM_LAYOUT_LINES_CENTRED;
        // The gap grows with the size in whole hundreds: two letters at the preview's 300 give 3 *
        // -221 = -663, and at the design's 100 they give -221.
        lettering.m_gapFactor = double(sizeFactor / 100 * (m_mode == MONOGRAM_MODE_TWO ? GAP_TWO_LETTERS : GAP_THREE_LETTERS));
    }
    if (!lettering.Expand())
        return false;
    // This gives each character its own colour block, which SetCaret and BlockSpans rely on.
    lettering.SeparatorsToColorChanges();
    return true;
}

// Matches preview blocks to slots by index, which holds because the preview is built with its
// empty positions. For A, '[' and index 1 no block gets the caret colour: the ghost keeps its own,
// since the empty test comes first.
void CMonoLettersDialog::SetCaret(int index)
{
    index = std::clamp(index, 0, SlotCount() - m_placeholders);
    const std::span<CLayerInfo> blocks = m_preview->Layers();
    // Only characters that exist have a block: the caret may stand after the last one.
    for (std::size_t i = 0; i < blocks.size() && i < m_slots.size(); ++i) {
        if (m_slots[i] == MONOGRAM_EMPTY)
            blocks[i].m_paletteIndex = MONOGRAM_PALETTE_EMPTY;
        else
            blocks[i].m_paletteIndex = int(i) == index ? MONOGRAM_PALETTE_CARET : MONOGRAM_PALETTE_LETTER;
    }
    m_caret = index;
}
