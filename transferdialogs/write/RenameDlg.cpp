/*
 * Edits a base name and closes with OK only when ValidateName accepts it. m_name carries the name
 * both ways: onInitDialog puts it in the edit field, and OnOK overwrites it just before ending.
 * Cancel ends without touching it, so GetName then still gives the name passed in.
 */
#include "write/RenameDlg.h"

#include "desktop/MessageBoxes.h"
#include "desktop/QtText.h"
#include "desktop/Strings.h"
#include "lists/FileNameRules.h"
#include "resource/FerrydeskStrings.h"
#include "write/WriteDesignTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

CRenameDlg::CRenameDlg(std::u16string name, platform::Window* parent)
    : DialogWindow(parent)
    , m_name(std::move(name))
{
    QWidget& w = widget();
    w.setObjectName(QString::number(IDD_RENAME));
    w.setWindowTitle(LoadText(IDS_RENAME_TITLE));
    m_edit = new QLineEdit(&w);
    m_edit->setObjectName(QString::number(IDC_RENAME_EDIT));
    // QLineEdit cuts longer text to this limit, also text set from code, so onInitDialog shows at
    // most 236 characters of a name.
    m_edit->setMaxLength(NAME_LIMIT);
    auto* ok = new QPushButton(LoadText(IDS_WRITE_OK), &w);
    ok->setObjectName(QString::number(platform::DIALOG_OK));
    auto* cancel = new QPushButton(LoadText(IDS_WRITE_CANCEL), &w);
    cancel->setObjectName(QString::number(platform::DIALOG_CANCEL));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(LoadText(IDS_RENAME_LABEL), &w));
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, [this] { OnOK(); });
    QObject::connect(m_edit, &QLineEdit::returnPressed, [this] { OnOK(); });
    QObject::connect(cancel, &QPushButton::clicked, [this] { end(platform::DIALOG_CANCEL); });
}

bool CRenameDlg::onInitDialog()
{
    m_edit->setText(platform::toQString(m_name));
    m_edit->selectAll();
    m_edit->setFocus();
    return true;
}

void CRenameDlg::OnOK()
{
    const std::u16string text = m_edit->text().toStdU16String();
    const std::u16string name(Trimmed(text));
    // ValidateName gives 0 for a good name, else the id of the string that tells the broken rule.
    // The text is selected again after the box so that typing replaces it.
    if (const UINT message = ValidateName(name)) {
        platform::MessageBoxRequest request;
        request.owner = handle();
        request.stringId = message;
        request.text = platform::loadString(message);
        request.caption = platform::loadString(IDS_CAPTION_CONFIRM);
        request.icon = platform::MessageIcon::Warning;
        platform::showMessageBox(request);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_name = name;
    end(platform::DIALOG_OK);
}
