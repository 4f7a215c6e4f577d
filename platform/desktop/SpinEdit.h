#pragma once
// The widget of a SpinEditModel: a line edit that takes only digits, with up and down buttons
// beside it. Every change of the text, typed or stepped, is reported.

#include "desktop/SpinEditModel.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace platform {

class SpinEdit : public QWidget {
public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    const SpinEditModel& model() const { return m_model; }
    QLineEdit& edit() const { return *m_edit; }
    // Shows the text; text with anything but digits is refused.
    bool setText(std::u16string_view text);
    void setValue(int value);
    void stepUp();
    void stepDown();

    // After every change of the text.
    std::function<void()> onChanged;

private:
    void show();

    SpinEditModel m_model;
    QLineEdit* m_edit;
    bool m_showing = false;
};

} // namespace platform
