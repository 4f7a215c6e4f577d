/*
 * Takes one line of text from an edit and keeps it as UTF-16 in m_text. SetText fills both the
 * edit and m_text before the dialog shows. Enter in the edit and the OK button both end in accept,
 * which checks the length and only then copies the edit's text over m_text, so after a cancel
 * GetText still gives what SetText stored.
 */
#include "monogram/InputDlg.h"

#include "model/lettering/EmbCompData.h"
#include "resources/StringIds.h"
#include "resources/QtText.h"
#include "resources/StringMessageBox.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int OWNER_OFFSET = 50; // pixels right of and below the owner's top-left corner

} // namespace

CInputDlg::CInputDlg(QWidget* owner)
    : QDialog(owner)
    , m_edit(new QLineEdit(this))
{
    setObjectName(QString::number(IDD));
    m_edit->setObjectName(QString::number(IDC_TEXT));
    auto* buttons = new QDialogButtonBox(this);
    for (const auto& [id, role] : {std::pair(IDS_BUTTON_OK, QDialogButtonBox::AcceptRole),
             std::pair(IDS_BUTTON_CANCEL, QDialogButtonBox::RejectRole)}) {
        // Enter reaches accept() from the edit alone, not a second time through a default button.
        QPushButton* button = buttons->addButton(LoadQString(id), role);
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &CInputDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CInputDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    connect(m_edit, &QLineEdit::returnPressed, this, &CInputDlg::accept);
}

void CInputDlg::SetText(std::u16string_view text)
{
    m_text = text;
    // The caret after the text, nothing selected: typing goes on where the composition was.
    m_edit->setText(ToQString(text));
    m_edit->deselect();
    m_edit->setCursorPosition(int(m_edit->text().size()));
}

void CInputDlg::showEvent(QShowEvent* event)
{
    // A dialog is a window of its own, so move takes screen coordinates. Moving before the base
    // class runs marks the dialog as placed, and QDialog then does not centre it over its parent.
    if (QWidget* owner = parentWidget())
        move(owner->mapToGlobal(QPoint(OWNER_OFFSET, OWNER_OFFSET)));
    QDialog::showEvent(event);
}

void CInputDlg::accept()
{
    const QString text = m_edit->text();
    // The size counts UTF-16 units, so a character outside the basic plane counts as two. Text
    // that is too long leaves m_text as it was and the dialog open.
    if (text.size() > LETTERING_MAX_CHARS) {
        ShowFormattedMessage(0, IDS_TOO_MANY_CHARACTERS, {(long long)LETTERING_MAX_CHARS}, IDS_CONFIRM,
            platform::MessageIcon::Information);
        return;
    }
    m_text.assign(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    QDialog::accept();
}
