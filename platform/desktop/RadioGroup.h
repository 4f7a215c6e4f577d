#pragma once
// Radio buttons read as one value: the index of the checked button in the order they were
// added, -1 when none is checked. Buttons may show a picture in place of a text, pushed in
// while checked.

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QWidget;

namespace platform {

class RadioGroup {
public:
    explicit RadioGroup(QWidget& parent);
    ~RadioGroup();
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;

    // The button's object name is its id.
    QAbstractButton& add(int id, const QString& text);
    QAbstractButton& addPicture(int id, const QImage& picture, const QString& text = {});

    int count() const { return int(m_buttons.size()); }
    QAbstractButton& button(int index) const { return *m_buttons.at(std::size_t(index)); }
    int checkedIndex() const;
    // -1, or an index past the buttons, unchecks them all.
    void setCheckedIndex(int index);

    // After the user checks a button, with its index.
    std::function<void(int)> onChecked;

private:
    QAbstractButton& take(QAbstractButton* button, int id);

    QWidget& m_parent;
    QButtonGroup* m_group;
    std::vector<QAbstractButton*> m_buttons;
};

} // namespace platform
