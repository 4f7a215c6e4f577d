#pragma once
// What the letter tools (keyboards, pattern and character dialogs) share: the seven editing keys
// posted to the letter control as its keys, and the space size box whose "SP" posts a space of
// that width (WM_INSERT_SPACE).

#include "system/types.h"

#include <functional>
#include <string>
#include <string_view>

class QGroupBox;
class QHBoxLayout;
class QWidget;

namespace platform {
class SpinEdit;
}

constexpr int LETTER_SPACE_EDIT = 1042;
constexpr int LETTER_SPACE_INSERT = 1043;
constexpr int LETTER_KEY_BACK_SPACE = 1033;
constexpr int LETTER_KEY_DELETE = 1034;
constexpr int LETTER_KEY_ENTER = 1047;
constexpr int LETTER_KEY_LEFT = 1045;
constexpr int LETTER_KEY_RIGHT = 1036;
constexpr int LETTER_KEY_HOME = 1039;
constexpr int LETTER_KEY_END = 1040;

// The space size of a letter tool, 1..40, and its edit's rule.
class CSpaceSize {
public:
    // The edit's text after a change: empty gives "1", a value outside 1..40 or no number puts
    // the previous size back; otherwise the size is taken.
    std::u16string EditChanged(std::u16string_view text);
    int m_size = 9;
};

// A row of the editing keys; each posts its key to the letter control.
QHBoxLayout* AddEditingKeys(QWidget& parent, HWND letter);

// The "Space Size" group: the edit with its up-down under the rule, and "SP", which runs
// beforeInsert (when set) and posts the space.
QGroupBox* AddSpaceSize(QWidget& parent, HWND letter, CSpaceSize& space, std::function<void()> beforeInsert,
    platform::SpinEdit** edit = nullptr);
