#pragma once
// The text-input dialog: a one-line edit that the monogram text control opens when the input
// method starts a composition, so that the input method composes Japanese text in the edit
// itself. Enter takes the text, at most 80 characters.
//
// The input method composes here directly: nothing has to be captured from the control and
// replayed into the edit (there are no synthesised key presses on this platform), and the
// edit starts with the text composed so far.

#include <QDialog>

#include <string>
#include <string_view>

class QLineEdit;

class CInputDlg : public QDialog {
public:
    static constexpr int IDD = 346;
    static constexpr int IDC_TEXT = 1143;

    explicit CInputDlg(QWidget* owner = nullptr);

    // The edit's text before the dialog runs; after OK, the text taken.
    void SetText(std::u16string_view text);
    const std::u16string& GetText() const { return m_text; }

    QLineEdit& edit() const { return *m_edit; }

    // Enter and OK: closes only for 80 characters or fewer.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit;
    std::u16string m_text;
};
