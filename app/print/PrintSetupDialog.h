#pragma once
// The print set-up dialog of the editor: the printer's set-up with the two settings of the
// design printout, a header text printed at the top of every page and the template mode.

#include "desktop/PrintSetupDialog.h"

#include <functional>
#include <string>

class CEmbPrint;
class QButtonGroup;
class QLineEdit;

class CPrintSetupDialog : public platform::PrintSetupDialog {
public:
    static constexpr int IDD = 1539;
    static constexpr int IDC_HEADER = 901;
    static constexpr int IDC_OUTLINE_TEMPLATE = 902;
    static constexpr int IDC_COLOR_TEMPLATE = 903;

    explicit CPrintSetupDialog(platform::ApplicationPrinter& printer, QWidget* parent = nullptr);

    int m_templateMode = 0; // 0 "Outline Template", 1 "Color Template"
    std::u16string m_headerText;

protected:
    void initDialog() override;
    void accept() override;

private:
    QLineEdit* m_header;
    QButtonGroup* m_modes;
};

// The print set-up command: the dialog on the printout's settings; on OK they are stored (the
// print options on for either template) and, with the preview open, the preview is closed and
// opened again by posting those two commands. False when cancelled.
bool RunPrintSetup(CEmbPrint& print, platform::ApplicationPrinter& printer, bool previewOpen,
    const std::function<void(int command)>& post);
