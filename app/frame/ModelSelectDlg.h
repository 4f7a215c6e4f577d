#pragma once
// The "Select Model" dialog: which pair of machine models the editor works with.

#include <QDialog>

class QRadioButton;

class CModelSelectDlg : public QDialog {
public:
    static constexpr int IDC_MODEL_R5XAU = 1266;
    static constexpr int IDC_MODEL_R5XF = 1267;

    explicit CModelSelectDlg(QWidget* parent = nullptr);

    // Set before the dialog runs, read after OK.
    int m_machineType = 0;

    // Ticks the first pair for machine type 5, the second for any other value.
    void OnInitDialog();
    void OnModelR5XAU();
    void OnModelR5XF();

    // OnInitDialog, then the dialog through the process's dialog runner; its result.
    int DoModal();

    QRadioButton& GetRadio(int id) const;

private:
    QRadioButton* m_first = nullptr;
    QRadioButton* m_second = nullptr;
};
