#pragma once
// The monogram text control: the window of the monogram pane in which the user types lettering.
// It keeps the text twice, sized for the screen and for the design, always with the same
// characters, draws the screen copy as stitches with a caret under the character at the caret,
// and on Enter posts a copy of the design text to the main frame (WM_INSERT_LETTERING, lParam 1).

#include "desktop/Window.h"
#include "model/draw/DrawCtrl.h"
#include "model/lettering/CompressTable.h"
#include "system/types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CEmbCompChar;
class CEmbCompData;
class CLetterHost;

constexpr int LETTER_PALETTE_TEXT = 1;
constexpr int LETTER_PALETTE_CARET = 10;
constexpr int LETTER_EXTRA_GAP = 10;
constexpr int LETTER_DEFAULT_ZOOM = 30;
constexpr int LETTER_SPACE_SIZE_DEFAULT = 9; // mm
constexpr int LETTER_SPACE_SIZE_MIN = 1;
constexpr int LETTER_SPACE_SIZE_MAX = 40;
constexpr int LETTER_HOOP_DEFAULT = 2300; // 0.1 mm, until the active document's hoop is read
constexpr int LETTER_LAYOUT_VERTICAL_JAPANESE = 18; // columns, centred, tops aligned

class CEmbLetter : public platform::Window {
public:
    explicit CEmbLetter(CLetterHost& host, platform::Window* parent = nullptr);
    ~CEmbLetter() override;

    // Fonts 0..12 and 15..17 become the stitch font; for others the stitch font and font index
    // stay. The kanji font is set in every case.
    void SetFont(int fontIndex);
    // The font's name from the string table; false (empty text) outside the table.
    static bool GetFontName(int fontIndex, std::u16string& text);
    // The new caret, or -1 when the character was refused or the text did not lay out; a
    // refusal changes nothing.
    int InsertChar(int position, char16_t ch);
    // Colours the character at the index as the caret's; the index is kept in 0..count.
    void SetCaret(int index);
    // Enter: a copy of the design text, without its outer spaces, to the main frame.
    void InsertIntoDesign();

    int GetCaret() const { return m_caret; }
    int GetCount() const;
    const CEmbCompData& GetDisplayLettering() const { return *m_display; }
    const CEmbCompData& GetDesignLettering() const { return *m_design; }
    int GetFontIndex() const { return m_fontIndex; }
    int GetKanjiFontIndex() const { return m_kanjiFontIndex; }

    // The first character drawn in a client this many pixels wide: the text scrolls so that
    // the caret stays in view.
    int FirstVisibleChar(int clientWidth) const;
    // The caret for a click at x (client pixels) in a client this wide.
    int CaretForClick(int x, int clientWidth) const;

    int m_zoom = LETTER_DEFAULT_ZOOM;
    int m_sizeIndex = 1; // 0 small, 1 medium, 2 large
    int m_rememberedSize = 1; // the size the fonts other than Micro Gothic come back to
    int m_spaceSize = LETTER_SPACE_SIZE_DEFAULT;
    int m_vertical = 0;
    bool m_alwaysActive = false; // takes keys and shows the caret without the focus
    int m_hoopWidth = LETTER_HOOP_DEFAULT;
    int m_hoopHeight = LETTER_HOOP_DEFAULT;

protected:
    void onPaint(platform::WindowSurface& dc) override;
    void onMouse(const platform::MouseEvent& event) override;
    void onFocus(bool gained) override;
    bool onKey(const platform::KeyEvent& event) override;
    bool onChar(char16_t unit) override;
    void onCompositionStart(std::u16string_view preedit) override;

private:
    using Edit = std::function<void(CEmbCompData& text, bool design)>;

    // A space of spaceSize mm, or any other character at the control's letter size.
    int InsertSized(int position, char16_t ch, int spaceSize);
    // The character for one of the two texts; false for a space whose glyph has no advance.
    bool MakeChar(char16_t ch, const std::vector<BYTE>& glyph, bool design, int spaceSize, CEmbCompChar& c) const;
    // Applies the edit to copies of both texts and keeps them only when both lay out.
    bool EditBoth(const Edit& edit);
    void RemoveAt(int index);
    void ClearLetters();
    bool TakesInput() const;
    // A message box under "Confirm" with its directive filled; the focus comes back after it.
    void ShowMessage(UINT textId, long long argument = 0);
    void OpenInputMethod(bool open);

    // Widths along the text in design units (the first drawn character with its reach to the
    // left, the last with its reach to the right), and their length on the screen in pixels.
    int CharWidth(const CEmbCompData& text, int index, int first) const;
    int CharStep(const CEmbCompData& text, int index) const;
    int DeviceLength(long long units) const;
    void DrawCaret(platform::WindowSurface& dc, const CEmbCompData& shown, int first) const;

    CLetterHost& m_host;
    CCompressTable m_glyphs;
    std::unique_ptr<CEmbCompData> m_display;
    std::unique_ptr<CEmbCompData> m_design;
    CDrawCtrl m_draw;
    int m_caret = 0;
    int m_fontIndex = -1;
    int m_kanjiFontIndex = -1;
    bool m_inputMethodOpen = false; // as the control last set it
};
