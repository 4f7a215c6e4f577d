#include "frame/ModelSelectDlg.h"

#include "desktop/DialogRunner.h"
#include "desktop/Strings.h"
#include "hoops/MachineHoopTable.h"
#include "resources/QtText.h"
#include "resources/StringIds.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CModelSelectDlg::CModelSelectDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("ModelSelect");
    setWindowTitle(LoadQString(IDS_MODEL_SELECT_TITLE));
    auto* layout = new QVBoxLayout(this);
    // The second pair sits above the first.
    m_second = new QRadioButton(LoadQString(IDS_MODEL_R5XF), this);
    m_second->setObjectName(QString::number(IDC_MODEL_R5XF));
    m_first = new QRadioButton(LoadQString(IDS_MODEL_R5XAU), this);
    m_first->setObjectName(QString::number(IDC_MODEL_R5XAU));
    layout->addWidget(m_second);
    layout->addWidget(m_first);
    connect(m_first, &QRadioButton::clicked, this, [this] { OnModelR5XAU(); });
    connect(m_second, &QRadioButton::clicked, this, [this] { OnModelR5XF(); });
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(LoadQString(IDS_OK), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(LoadQString(IDS_CANCEL), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CModelSelectDlg::OnInitDialog()
{
    const bool first = m_machineType == MACHINE_TYPE_R5XAU;
    m_first->setChecked(first);
    m_second->setChecked(!first);
}

void CModelSelectDlg::OnModelR5XAU()
{
    m_machineType = MACHINE_TYPE_R5XAU;
}

void CModelSelectDlg::OnModelR5XF()
{
    m_machineType = MACHINE_TYPE_R5XF;
}

QRadioButton& CModelSelectDlg::GetRadio(int id) const
{
    return id == IDC_MODEL_R5XAU ? *m_first : *m_second;
}

int CModelSelectDlg::DoModal()
{
    OnInitDialog();
    return platform::runDialog(*this);
}
