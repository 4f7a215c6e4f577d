/*
 * Builds the two groups of controls that work on a letter control from outside: the editing keys
 * and the space-size box. Both reach the control only through messages posted to its window
 * handle. CSpaceSize holds the rule for the typed size, and the box's edit and insert button share
 * the caller's instance of it.
 */
#include "monogram/LetterToolButtons.h"

#include "AppMessages.h"
#include "desktop/DataExchange.h"
#include "desktop/KeyCodes.h"
#include "desktop/SpinEdit.h"
#include "desktop/TypedInput.h"
#include "monogram/MonogramPictures.h"
#include "resources/QtText.h"
#include "resources/StringIds.h"
#include "system/MessageWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <string>

namespace {

constexpr int SPACE_MIN = 1;
constexpr int SPACE_MAX = 40;
constexpr WPARAM SPACE_CHARACTER = 32;

// Digits and a minus sign are ASCII, so widening char by char is enough.
std::u16string NumberText(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

QPushButton* Button(QWidget& parent, int id, const QString& text, const std::function<void()>& action)
{
    auto* button = new QPushButton(text, &parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, action);
    return button;
}

} // namespace

// Returns the text the edit should show. Empty text becomes "1", and a size from 1 to 40 is stored
// and its text returned as typed. Anything else gives back the last size: after 4, typing "45"
// returns "4".
std::u16string CSpaceSize::EditChanged(std::u16string_view text)
{
    if (text.empty()) {
        m_size = SPACE_MIN;
        return NumberText(m_size);
    }
    const std::optional<int> value = platform::parseInteger(text);
    if (!value || *value < SPACE_MIN || *value > SPACE_MAX)
        return NumberText(m_size);
    m_size = *value;
    return std::u16string(text);
}

// The row comes back without a parent layout; the caller has to add it to one.
QHBoxLayout* AddEditingKeys(QWidget& parent, HWND letter)
{
    const struct {
        int id;
        UINT text;
        const char16_t* symbol;
        UINT key;
    } keys[] = {
        {LETTER_KEY_BACK_SPACE, IDS_BUTTON_BACK_SPACE, nullptr, platform::KEY_BACK},
        {LETTER_KEY_DELETE, IDS_BUTTON_DELETE, nullptr, platform::KEY_DELETE},
        {LETTER_KEY_ENTER, IDS_KEYBOARD_ENTER, nullptr, platform::KEY_RETURN},
        {LETTER_KEY_LEFT, 0, u"\u2190", platform::KEY_LEFT},
        {LETTER_KEY_RIGHT, 0, u"\u2192", platform::KEY_RIGHT},
        {LETTER_KEY_HOME, IDS_KEYBOARD_HOME, nullptr, platform::KEY_HOME},
        {LETTER_KEY_END, IDS_KEYBOARD_END, nullptr, platform::KEY_END},
    };
    auto* row = new QHBoxLayout;
    for (const auto& k : keys) {
        // Copied because the table is local and gone by the time a button is clicked.
        const UINT key = k.key;
        row->addWidget(Button(parent, k.id, k.symbol ? ToQString(k.symbol) : LoadQString(k.text),
            [letter, key] { platform::postKeyDown(letter, key); }));
    }
    return row;
}

// The handlers keep a reference to space, so it must live as long as the controls can be used. The
// group has a parent but is in no layout yet; placing it is left to the caller.
QGroupBox* AddSpaceSize(QWidget& parent, HWND letter, CSpaceSize& space, std::function<void()> beforeInsert,
    platform::SpinEdit** editOut)
{
    auto* group = new QGroupBox(LoadQString(IDS_KEYBOARD_SPACE_SIZE), &parent);
    auto* row = new QHBoxLayout(group);
    auto* edit = new platform::SpinEdit(SPACE_MIN, SPACE_MAX, group);
    edit->setObjectName(QString::number(LETTER_SPACE_EDIT));
    edit->setValue(space.m_size);
    row->addWidget(edit);
    edit->onChanged = [edit, &space] {
        const std::u16string shown = space.EditChanged(edit->model().text());
        // This ends the recursion: setText below calls the handler again, and the corrected text
        // then passes unchanged.
        if (shown == edit->model().text())
            return;
        edit->setText(shown); // reports again, with a text the rule keeps
        // With the corrected number selected, the next digit replaces it instead of being appended
        // and refused again.
        edit->edit().selectAll();
    };
    QPushButton* insert = Button(*group, LETTER_SPACE_INSERT, QStringLiteral("SP"), [letter, &space, beforeInsert] {
        // Runs before the post, so what it sets on the control is there when the message is
        // handled.
        if (beforeInsert)
            beforeInsert();
        // The size is read at the click and travels in the message, so later edits do not alter a
        // space already posted.
        platform::postMessage(letter, platform::Message(WM_INSERT_SPACE, SPACE_CHARACTER, space.m_size));
    });
    insert->setIcon(QPixmap::fromImage(SpacePicture()));
    row->addWidget(insert);
    if (editOut)
        *editOut = edit;
    return group;
}
