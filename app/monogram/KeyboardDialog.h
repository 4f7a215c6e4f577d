#pragma once
// The on-screen keyboards "Monogram Keyboard" (Latin, dialog 326; Cyrillic, dialog 327): keys
// typed into the monogram text control with the mouse, its editing keys, spaces of a chosen
// width, and the letter size and layout written back to the control. Everything they send is
// posted to the control, which is their parent.

#include "monogram/KeyboardModel.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class CEmbLetter;
class QComboBox;
class QPushButton;

namespace platform {
class RadioGroup;
class SpinEdit;
}

class CKeyboardDialog : public QDialog {
public:
    static constexpr int IDD_LATIN = 326;
    static constexpr int IDD_CYRILLIC = 327;
    static constexpr int IDC_FONT = 1050;
    static constexpr int IDC_SIZE = 1051;
    static constexpr int IDC_LAYOUT_TIGHT = 1052;
    static constexpr int IDC_LAYOUT_SPREAD = 1048;

    // The caller sets the model's space size, gallery font, size index and layout first.
    CKeyboardDialog(CEmbLetter& letter, KeyboardKind kind, int mode);
    ~CKeyboardDialog() override;

    CKeyboardModel& model() { return m_model; }
    // Shows the model's page, pages, sizes, font and space size.
    void ShowModel();
    // Close: the space size under the range check; false keeps the dialog open.
    void accept() override;

    // After the user chose a font or a size: the gallery font to show in the ribbon, whose
    // font command then applies them to the lettering.
    std::function<void(int galleryFont)> onFontChanged;

private:
    void ShowPage();
    void ShowSizes();
    void FontChosen(int entry);

    CEmbLetter& m_letter;
    CKeyboardModel m_model;
    std::vector<QPushButton*> m_keys;
    std::unique_ptr<platform::RadioGroup> m_pages;
    std::unique_ptr<platform::RadioGroup> m_layouts;
    QComboBox* m_fonts;
    QComboBox* m_sizes;
    platform::SpinEdit* m_space = nullptr;
};
