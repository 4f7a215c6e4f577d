/*
 * Keeps a line edit and a SpinEditModel on the same text. Typing goes from the edit's textChanged
 * into the model; setText, setValue and the steps change the model first, and show() then copies
 * its text to the edit. m_showing marks that copy so that the edit's signal is not taken for
 * typing, and onChanged runs once on either path.
 */
#include "desktop/SpinEdit.h"

#include "desktop/QtText.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

QToolButton* Arrow(QWidget* parent, Qt::ArrowType type)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    // A click on an arrow leaves the keyboard focus where it was, for example in the edit.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_model(minimum, maximum)
    , m_edit(new QLineEdit(this))
{
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    auto* up = Arrow(this, Qt::UpArrow);
    auto* down = Arrow(this, Qt::DownArrow);
    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addLayout(arrows);
    QObject::connect(up, &QToolButton::clicked, this, [this] { stepUp(); });
    QObject::connect(down, &QToolButton::clicked, this, [this] { stepDown(); });
    QObject::connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_showing)
            return;
        // Both sides hold UTF-16, so the view reads the units in place; it is valid only while
        // text lives.
        m_model.setText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
        if (onChanged)
            onChanged();
    });
}

bool SpinEdit::setText(std::u16string_view text)
{
    if (!m_model.setText(text))
        return false;
    show();
    return true;
}

void SpinEdit::setValue(int value)
{
    m_model.setValue(value);
    show();
}

void SpinEdit::stepUp()
{
    if (m_model.stepUp())
        show();
}

void SpinEdit::stepDown()
{
    if (m_model.stepDown())
        show();
}

void SpinEdit::show()
{
    const QString shown = toQString(m_model.text());
    // setValue(5) while "5" is shown reports nothing.
    if (m_edit->text() == shown)
        return;
    // textChanged is emitted inside setText, so the flag must be up before that call and down
    // before onChanged, whose handler may change the text again.
    m_showing = true;
    m_edit->setText(shown);
    m_showing = false;
    if (onChanged)
        onChanged();
}

} // namespace platform
