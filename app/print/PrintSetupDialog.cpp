/*
 * Adds a header line and a choice of two template modes to the platform's print set-up dialog and
 * carries them to and from the printout. RunPrintSetup copies the settings into the dialog's
 * public members, initDialog puts them in the controls, accept reads them back, and only an
 * accepted dialog changes the CEmbPrint.
 */
#include "print/PrintSetupDialog.h"

#include "desktop/PrintCommands.h"
#include "desktop/print/EmbPrint.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CPrintSetupDialog::CPrintSetupDialog(platform::ApplicationPrinter& printer, QWidget* parent)
    : platform::PrintSetupDialog(printer, parent)
{
    setProperty("resource", IDD);
    auto* comment = new QGroupBox(QStringLiteral("Comment"), this);
    auto* commentBox = new QVBoxLayout(comment);
    commentBox->addWidget(new QLabel(QStringLiteral("Header:"), comment));
    m_header = new QLineEdit(comment);
    m_header->setObjectName(QString::number(IDC_HEADER));
    commentBox->addWidget(m_header);
    extraArea().addWidget(comment);

    auto* mode = new QGroupBox(QStringLiteral("Template Mode"), this);
    auto* modeBox = new QVBoxLayout(mode);
    m_modes = new QButtonGroup(this);
    const struct {
        int id;
        const char* text;
    } buttons[] = {{IDC_OUTLINE_TEMPLATE, "Outline Template"}, {IDC_COLOR_TEMPLATE, "Color Template"}};
    for (const auto& b : buttons) {
        auto* radio = new QRadioButton(QString::fromLatin1(b.text), mode);
        radio->setObjectName(QString::number(b.id));
        // The control id doubles as the group id, which lets initDialog and accept turn a mode
        // into a button and back by adding or subtracting 902.
        m_modes->addButton(radio, b.id);
        modeBox->addWidget(radio);
    }
    extraArea().addWidget(mode);
}

void CPrintSetupDialog::initDialog()
{
    platform::PrintSetupDialog::initDialog();
    m_header->setText(QString::fromStdU16String(m_headerText));
    // A mode with no button, such as 2 (id 904), leaves both unchecked.
    if (QAbstractButton* button = m_modes->button(IDC_OUTLINE_TEMPLATE + m_templateMode))
        button->setChecked(true);
}

void CPrintSetupDialog::accept()
{
    m_headerText = m_header->text().toStdU16String();
    // With no button checked, checkedId is -1 and the mode becomes -903, which RunPrintSetup takes
    // as neither template.
    m_templateMode = m_modes->checkedId() - IDC_OUTLINE_TEMPLATE;
    platform::PrintSetupDialog::accept();
}

bool RunPrintSetup(CEmbPrint& print, platform::ApplicationPrinter& printer, bool previewOpen,
    const std::function<void(int command)>& post)
{
    CPrintSetupDialog dialog(printer);
    dialog.m_templateMode = print.m_templateMode;
    if (!print.m_headerText.empty())
        dialog.m_headerText = print.m_headerText;
    if (dialog.run() != QDialog::Accepted)
        return false;
    const bool options = dialog.m_templateMode == CEmbPrint::TEMPLATE_OUTLINE
        || dialog.m_templateMode == CEmbPrint::TEMPLATE_COLOR;
    // All three marks go on or off together.
    print.m_printCenterMark = print.m_printCenterLines = print.m_printGrid = options;
    print.m_templateMode = dialog.m_templateMode;
    print.m_headerText = dialog.m_headerText;
    if (previewOpen && post) {
        // Order matters: the close must be posted ahead of the reopening.
        post(platform::ID_PREVIEW_CLOSE);
        post(platform::ID_FILE_PRINT_PREVIEW);
    }
    return true;
}
