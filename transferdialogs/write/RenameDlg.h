#pragma once
// "Rename": the new base name of the file to write, checked by the file-name rules before the
// dialog closes.

#include "desktop/DialogWindow.h"

#include <string>

class QLineEdit;

constexpr UINT IDD_RENAME = 2003;
constexpr UINT IDC_RENAME_EDIT = 3127;

class CRenameDlg : public platform::DialogWindow {
public:
    static constexpr int NAME_LIMIT = 236;

    CRenameDlg(std::u16string name, platform::Window* parent = nullptr);

    int DoModal() { return runModal(); }
    // The name taken on OK, without surrounding blanks.
    const std::u16string& GetName() const { return m_name; }
    QLineEdit& Edit() const { return *m_edit; }

    // OK: closes with the trimmed name, or shows the rule it breaks and keeps the dialog open.
    void OnOK();

protected:
    bool onInitDialog() override;

private:
    std::u16string m_name;
    QLineEdit* m_edit; // owned by the window's widget
};
