/*
 * Keeps the buttons twice: the QButtonGroup makes them exclusive and reports clicks, while
 * m_buttons holds the order of adding, which gives the index. Both ways of adding a button end in
 * take, which enters it in both.
 */
#include "desktop/RadioGroup.h"

#include <QButtonGroup>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace platform {

RadioGroup::RadioGroup(QWidget& parent)
    : m_parent(parent)
    , m_group(new QButtonGroup(&parent))
{
    // buttonClicked comes from clicks, not from setChecked, so setCheckedIndex does not call
    // onChecked. A click on the button already checked reports its index again.
    QObject::connect(m_group, &QButtonGroup::buttonClicked, m_group, [this](QAbstractButton*) {
        if (onChecked)
            onChecked(checkedIndex());
    });
}

RadioGroup::~RadioGroup() = default;

QAbstractButton& RadioGroup::take(QAbstractButton* button, int id)
{
    button->setObjectName(QString::number(id));
    m_group->addButton(button);
    m_buttons.push_back(button);
    return *button;
}

QAbstractButton& RadioGroup::add(int id, const QString& text) { return take(new QRadioButton(text, &m_parent), id); }

QAbstractButton& RadioGroup::addPicture(int id, const QImage& picture, const QString& text)
{
    auto* button = new QPushButton(text, &m_parent);
    // A push button is not checkable by default, and the group needs a checked state to work with.
    button->setCheckable(true);
    button->setIcon(QPixmap::fromImage(picture));
    button->setIconSize(picture.size());
    return take(button, id);
}

int RadioGroup::checkedIndex() const
{
    const auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [](const QAbstractButton* b) { return b->isChecked(); });
    return it == m_buttons.end() ? -1 : int(it - m_buttons.begin());
}

void RadioGroup::setCheckedIndex(int index)
{
    if (index >= 0 && index < count()) {
        // The group unchecks the button that was checked before.
        m_buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; unchecking all needs it open for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}

} // namespace platform
