#pragma once
// The two- and three-letter monogram dialog: capitals drawn from glyph sets by their position
// so that they interlock, optionally inside one of four frames on a line above them. It keeps
// the monogram in five slots (the frame first, then the letters; 0 ends the list, '[' marks an
// empty letter position), shows it as stitches with a caret, and OK posts it to the main frame
// (WM_INSERT_LETTERING, lParam 0).

#include "desktop/DialogWindow.h"
#include "model/draw/DrawCtrl.h"
#include "model/lettering/CompressTable.h"
#include "system/types.h"

#include <array>
#include <memory>
#include <optional>

class CEmbCompData;
class CLetterHost;
class QFrame;

constexpr int MONOGRAM_MODE_TWO = 1;
constexpr int MONOGRAM_MODE_THREE = 2;
constexpr int MONOGRAM_SLOTS = 5;
constexpr WORD MONOGRAM_EMPTY = u'['; // an empty letter position, shown as its 'Z'
constexpr WORD MONOGRAM_FRAME_FIRST = 0x0841; // frames 1..4
constexpr WORD MONOGRAM_FRAME_LAST = 0x0844;
constexpr WORD MONOGRAM_MIDDLE_OFFSET = 0x07C0; // a letter in the middle of three
constexpr WORD MONOGRAM_LAST_OFFSET = 0x07E0; // a letter in the last position
constexpr int MONOGRAM_DESIGN_SIZE = 100;
constexpr int MONOGRAM_PREVIEW_SIZE = 300;
constexpr int MONOGRAM_PALETTE_LETTER = 1;
constexpr int MONOGRAM_PALETTE_EMPTY = 2;
constexpr int MONOGRAM_PALETTE_CARET = 10;
constexpr int MONOGRAM_LAYOUT_LINES_CENTRED = 3;
constexpr int MONOGRAM_HOOP_LIMIT = 2300; // 0.1 mm, both ways

class CMonoLettersDialog : public platform::DialogWindow {
public:
    static constexpr int IDD = 324;
    static constexpr int IDC_PREVIEW = 1001;
    static constexpr int IDC_LETTER_A = 1002; // .. 1027 'Z'
    static constexpr int IDC_FRAME_DELETE = 1028;
    static constexpr int IDC_FRAME_1 = 1029; // .. 1032
    static constexpr int IDC_BACK_SPACE = 1033;
    static constexpr int IDC_DELETE = 1034;
    static constexpr int IDC_ALL_DELETE = 1035;
    static constexpr int IDC_LEFT = 1046;
    static constexpr int IDC_RIGHT = 1037;

    using Slots = std::array<WORD, MONOGRAM_SLOTS>;

    CMonoLettersDialog(CLetterHost& host, int mode, platform::Window* parent = nullptr);
    ~CMonoLettersDialog() override;

    // The new caret, or -1 when refused (the monogram stays as it was).
    int InsertLetter(int position, WORD code);
    // False when nothing was deleted.
    bool DeleteLetter(int position);
    // Rebuilds one lettering from the slots at the size factor; false when a glyph is missing
    // or the text does not lay out.
    bool BuildLetters(CEmbCompData& lettering, int sizeFactor, bool withEmpty);
    // Colours the preview: letters 1, the one at the index 10, empty positions 2.
    void SetCaret(int index);
    // OK: false when the monogram was refused and the dialog stays open.
    bool InsertIntoDesign();
    // Removes the frame and all letters; caret 0.
    void DeleteAll();

    int GetMode() const { return m_mode; }
    int GetCapacity() const { return m_mode == MONOGRAM_MODE_TWO ? 2 : 3; }
    int GetFontIndex() const { return m_fontIndex; }
    const Slots& GetSlots() const { return m_slots; }
    bool HasFrame() const { return m_framePresent != 0; }
    int GetPlaceholders() const { return m_placeholders; }
    int GetCaret() const { return m_caret; }
    const CEmbCompData& GetPreviewLettering() const { return *m_preview; }
    const CEmbCompData& GetDesignLettering() const { return *m_design; }
    // The glyph code that a slot shows at its position.
    WORD GlyphCode(const Slots& list, int slot) const;

    int m_hoopWidth = MONOGRAM_HOOP_LIMIT;
    int m_hoopHeight = MONOGRAM_HOOP_LIMIT;
    int m_zoom = 30;
    int m_spaceSize = 9;

protected:
    bool onInitDialog() override;
    void onPaint(platform::WindowSurface& dc) override;
    void onMouse(const platform::MouseEvent& event) override;
    bool onKey(const platform::KeyEvent& event) override;
    bool onChar(char16_t unit) override;

private:
    void SetFontByMode();
    void CreateControls();
    int SlotCount() const;
    int LetterCount() const;
    // Empty positions among the first capacity (+1 with a frame) slots become '[' when letters
    // remain; the placeholders are counted again.
    void MarkEmptyPositions(Slots& list, bool frame) const;
    // The first slot list code whose glyph is missing, if any.
    std::optional<WORD> MissingGlyph(const Slots& list) const;
    // Takes the slots and rebuilds both letterings from them.
    void Apply(const Slots& list, bool frame);
    void ShowMessage(UINT textId, long long argument = 0);
    RECT PreviewRect() const;
    // Where the preview's origin lands in the client, and the x range of each character.
    POINT PreviewOrigin() const;

    CLetterHost& m_host;
    int m_mode;
    CCompressTable m_glyphs;
    int m_fontIndex = -1;
    std::unique_ptr<CEmbCompData> m_preview;
    std::unique_ptr<CEmbCompData> m_design;
    CDrawCtrl m_draw;
    Slots m_slots {};
    int m_framePresent = 0;
    int m_placeholders = 0;
    int m_caret = 0;
    QFrame* m_previewFrame = nullptr;
};
