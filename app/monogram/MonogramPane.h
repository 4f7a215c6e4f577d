#pragma once
// The "Monogram" pane: the letter control in which the user types lettering, a label that names
// its font, and the Keyboard button that opens the input dialog suited to the font (the Latin
// or Cyrillic keyboard, the pattern palette, or the extra characters of Japanese lettering).
// While it shows, the ribbon shows the monogram tools.

#include "desktop/DockPane.h"

#include <functional>
#include <memory>
#include <string>

class CEmbLetter;
class CLetterHost;
class QLabel;
class QPushButton;

namespace platform {
class Ribbon;
}

// What an input dialog is handed when it opens and gives back when it closes.
struct tagLetterDialogValues {
    int spaceSize = 9;
    int sizeIndex = 1;
    int layout = 0;
    int galleryFont = 0;
};

class CMonogramPane : public platform::DockPane {
public:
    static constexpr int IDD = 331;
    static constexpr int IDC_LETTER = 1001;
    static constexpr int IDC_FONT_LABEL = 1071;
    static constexpr int IDC_KEYBOARD = 1072;
    // Below this width the controls stay where the template put them.
    static constexpr int ADJUST_MIN_WIDTH = 180;
    // From this width the letter control and the button reach to the right margin.
    static constexpr int ADJUST_FULL_WIDTH = 300;
    static constexpr int ADJUST_RIGHT_MARGIN = 10;
    // A narrower pane puts the button's right edge here.
    static constexpr int ADJUST_NARROW_RIGHT = 290;

    // The extra-character dialog run over the letter control for the font name: the values go
    // in and come back; its result. CGaijiDlg unless another is set.
    using ExtraCharacterDialog = std::function<int(const std::u16string& fontName, tagLetterDialogValues& values)>;

    CMonogramPane(CLetterHost& host, platform::Ribbon& ribbon, platform::Window* parent = nullptr);
    ~CMonogramPane() override;

    // The letter control's font, and the label naming it.
    void SetFont(int index);
    // The controls follow the pane's width.
    void AdjustLayout(int width);
    // The font index of a position in the ribbon's font gallery.
    static int MapGalleryIndex(int galleryIndex);
    // The Keyboard button: the font's input dialog, with the letter control's values handed to
    // it and taken back, and the ribbon's boxes showing them.
    void OnKeyboard();

    CEmbLetter& GetLetter() const { return *m_letter; }
    std::u16string GetLabelText() const;
    QPushButton& GetKeyboardButton() const { return *m_keyboard; }
    // While an input dialog is open.
    bool IsBusy() const { return m_busy; }
    void SetExtraCharacterDialog(ExtraCharacterDialog dialog) { m_extraCharacters = std::move(dialog); }

protected:
    void onPaint(platform::WindowSurface& dc) override;
    void onSize(int width, int height) override;
    void onShowWindow(bool shown) override;

private:
    // The dialog for the font; its values come back through values.
    void RunInputDialog(int fontIndex, tagLetterDialogValues& values);
    int RunExtraCharacters(const std::u16string& fontName, tagLetterDialogValues& values);
    // The keyboards tell the ribbon the font chosen and have the frame apply it.
    void GalleryFontChosen(int galleryFont);
    void ShowContextCategory(bool shown);

    CLetterHost& m_host;
    platform::Ribbon& m_ribbon;
    std::unique_ptr<CEmbLetter> m_letter;
    QLabel* m_label = nullptr; // owned by the pane's widget
    QPushButton* m_keyboard = nullptr; // owned by the pane's widget
    bool m_busy = false;
    ExtraCharacterDialog m_extraCharacters;
};
